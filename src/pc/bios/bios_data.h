// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS data area (segment 0040h) as the BIOS keeps it: where each of its
// keyboard bytes lies, and their bits.
#pragma once

#include <cstdint>

namespace pc::bios::data {

constexpr uint8_t KEYBOARD_FLAGS = 0x17;     // shifts and locks in force
constexpr uint8_t KEYS_DOWN = 0x18;          // left Ctrl/Alt and the lock keys held down
constexpr uint8_t KEY_BUFFER_HEAD = 0x1A;    // the key buffer's pointers ...
constexpr uint8_t KEY_BUFFER_TAIL = 0x1C;
constexpr uint8_t KEY_BUFFER_START = 0x1E;   // ... and its 16 words
constexpr uint8_t KEY_BUFFER_END = 0x3E;     // one past the last word
constexpr uint8_t KEY_BUFFER_START_POINTER = 0x80;  // where the buffer lies, as later BIOSes note it
constexpr uint8_t KEY_BUFFER_END_POINTER = 0x82;
constexpr uint8_t KEYBOARD_ENHANCED = 0x96;  // prefixes, right Ctrl/Alt, enhanced keyboard

// KEYBOARD_FLAGS bits.
constexpr uint8_t RIGHT_SHIFT = 0x01, LEFT_SHIFT = 0x02, CTRL = 0x04, ALT = 0x08;
constexpr uint8_t SCROLL_LOCK = 0x10, NUM_LOCK = 0x20, CAPS_LOCK = 0x40, INSERT = 0x80;
// KEYS_DOWN bits (the lock keys use their KEYBOARD_FLAGS bits).
constexpr uint8_t LEFT_CTRL_DOWN = 0x01, LEFT_ALT_DOWN = 0x02;
// KEYBOARD_ENHANCED bits.
constexpr uint8_t E1_SEEN = 0x01, E0_SEEN = 0x02, RIGHT_CTRL_DOWN = 0x04, RIGHT_ALT_DOWN = 0x08;
constexpr uint8_t ENHANCED_INSTALLED = 0x10;

}  // namespace pc::bios::data
