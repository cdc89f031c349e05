// The keys the program acts on, as the BIOS keyboard service gives them: the
// character code first, and the scan code only where the character code is
// KEY_EXTENDED.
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

constexpr uint8_t SCAN_F1 = pc::scan::F1;
constexpr uint8_t SCAN_F2 = pc::scan::F2;
constexpr uint8_t SCAN_F3 = pc::scan::F3;
constexpr uint8_t SCAN_UP = pc::scan::UP;
constexpr uint8_t SCAN_LEFT = pc::scan::LEFT;
constexpr uint8_t SCAN_RIGHT = pc::scan::RIGHT;
constexpr uint8_t SCAN_DOWN = pc::scan::DOWN;
constexpr uint8_t SCAN_INS = pc::scan::INS;
constexpr uint8_t SCAN_DEL = pc::scan::DEL;

// A key without a character code: one of the scan codes above, or a key the
// program ignores.
constexpr bool is_extended(pc::KeyCode key) { return key.character == KEY_EXTENDED; }

// Whether the key is the extended key with this scan code.
constexpr bool is_scan(pc::KeyCode key, uint8_t scan) { return is_extended(key) && key.scan == scan; }

}  // namespace kibo
