// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a real keyboard, one table for every host: each key's place
// on the keyboard as USB names it (the HID usage on the keyboard page, which
// SDL's scancodes are), as the browser names it (KeyboardEvent.code), and
// the set 1 scan code the PC's keyboard sends for it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace host::keys {

struct PcKey {
    uint8_t scan = 0;
    bool extended = false;  // sent after E0h: the separate cursor keys, KP Enter, KP /, right Ctrl and Alt
    friend bool operator==(const PcKey&, const PcKey&) = default;
};

enum class KeyKind : uint8_t {
    Typewriter,  // the layout may turn it into a character
    Keypad,      // its character comes from the PC's own NumLock and Shift
    Control,     // no character of the layout's (Esc, Enter, F1, the arrows, Shift...)
};

struct KeyIdentity {
    uint16_t usage;              // HID usage, keyboard page
    std::string_view dom_code;   // KeyboardEvent.code
    PcKey pc;
    KeyKind kind;
};

std::span<const KeyIdentity> key_table();

// The key at a place, by either name; none for a key the PC keyboard lacks.
std::optional<KeyIdentity> key_of_usage(uint16_t usage);
std::optional<KeyIdentity> key_of_dom_code(std::string_view dom_code);

}  // namespace host::keys
