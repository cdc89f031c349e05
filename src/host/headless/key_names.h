// SPDX-License-Identifier: GPL-3.0-or-later
// The names a script gives the keys of a PC keyboard, with the set 1 scan
// codes those keys send.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/scan_codes.h"

namespace host::headless {

// Modifier bits of a named key ("Shift+Up").
constexpr uint8_t MOD_SHIFT = 0x01;
constexpr uint8_t MOD_CTRL = 0x02;
constexpr uint8_t MOD_ALT = 0x04;

struct KeyStroke {
    uint8_t scan = 0;
    bool extended = false;  // sends E0h first: the separate cursor keys, KP Enter
    uint8_t modifiers = 0;  // MOD_* held around the key
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// "a", "Enter", "Ctrl+Alt+Del", "Shift+KP8"...: names are not case-sensitive.
std::optional<KeyStroke> parse_key_name(std::string_view name);

}  // namespace host::headless
