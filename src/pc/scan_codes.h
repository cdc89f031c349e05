// SPDX-License-Identifier: GPL-3.0-or-later
// The scan codes of set 1 that the platform and the hosts name: a key's make
// code, its release code with bit 7 set, and the prefixes of the enhanced
// keyboard's separate keys (E0h) and of Pause (E1h). The full tables of keys
// are the BIOS's (pc/bios/key_tables.h).
#pragma once

#include <cstdint>

namespace pc::scan {

constexpr uint8_t RELEASE_BIT = 0x80;
constexpr uint8_t EXTENDED_PREFIX = 0xE0;
constexpr uint8_t PAUSE_PREFIX = 0xE1;

constexpr uint8_t CTRL = 0x1D;
constexpr uint8_t LEFT_SHIFT = 0x2A;
constexpr uint8_t RIGHT_SHIFT = 0x36;
constexpr uint8_t ALT = 0x38;
constexpr uint8_t CAPS_LOCK = 0x3A;
constexpr uint8_t F1 = 0x3B;
constexpr uint8_t F2 = 0x3C;
constexpr uint8_t F3 = 0x3D;
constexpr uint8_t NUM_LOCK = 0x45;
constexpr uint8_t SCROLL_LOCK = 0x46;
constexpr uint8_t UP = 0x48;
constexpr uint8_t LEFT = 0x4B;
constexpr uint8_t RIGHT = 0x4D;
constexpr uint8_t DOWN = 0x50;
constexpr uint8_t INS = 0x52;
constexpr uint8_t DEL = 0x53;
// The key between left Shift and Z, which a US keyboard lacks.
constexpr uint8_t SPARE = 0x56;

}  // namespace pc::scan
