// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the program acts on, as the BIOS keyboard service gives them: the
// character code first, and the scan code (pc/scan_codes.h) only where the
// character code is KEY_EXTENDED.
#pragma once

#include <cstdint>

#include "pc/scan_codes.h"
#include "pc/types.h"

namespace kibo {

constexpr uint8_t KEY_BACKSPACE = 0x08;
constexpr uint8_t KEY_ENTER = 0x0D;
constexpr uint8_t KEY_ESC = 0x1B;
constexpr uint8_t KEY_SPACE = uint8_t(' ');
constexpr uint8_t KEY_EXTENDED = 0x00;  // look at the scan code

// A key without a character code: one of the extended keys the program acts
// on (F1 to F3, the arrows, Ins and Del, named in pc::scan), or a key it
// ignores.
constexpr bool is_extended(pc::KeyCode key) { return key.character == KEY_EXTENDED; }

// Whether the key is the extended key with this scan code.
constexpr bool is_scan(pc::KeyCode key, uint8_t scan) { return is_extended(key) && key.scan == scan; }

}  // namespace kibo
