// SPDX-License-Identifier: GPL-3.0-or-later
// The key name table of the script language.
#include "host/headless/key_names.h"

#include <array>
#include <cctype>

namespace host::headless {
namespace {

// One row of the table below. `scan` alone doesn't identify a key, because the separate cursor
// keys share codes with the keypad: "up" and "kp8" are both 0x48 and differ only in `extended`, as
// "enter" and "kpenter" do at 0x1C.
struct NamedKey {
    std::string_view name;
    uint8_t scan;
    bool extended;
};

// Searched from the top by parse_key_name, letter case ignored, so a name needs only one spelling
// here. No name may contain a plus sign followed by more text after a modifier's name, since the
// prefixes are stripped before this table is consulted.
constexpr NamedKey KEY_NAMES[] = {
    {"a", 0x1E, false}, {"b", 0x30, false}, {"c", 0x2E, false}, {"d", 0x20, false},
    {"e", 0x12, false}, {"f", 0x21, false}, {"g", 0x22, false}, {"h", 0x23, false},
    {"i", 0x17, false}, {"j", 0x24, false}, {"k", 0x25, false}, {"l", 0x26, false},
    {"m", 0x32, false}, {"n", 0x31, false}, {"o", 0x18, false}, {"p", 0x19, false},
    {"q", 0x10, false}, {"r", 0x13, false}, {"s", 0x1F, false}, {"t", 0x14, false},
    {"u", 0x16, false}, {"v", 0x2F, false}, {"w", 0x11, false}, {"x", 0x2D, false},
    {"y", 0x15, false}, {"z", 0x2C, false},
    {"1", 0x02, false}, {"2", 0x03, false}, {"3", 0x04, false}, {"4", 0x05, false},
    {"5", 0x06, false}, {"6", 0x07, false}, {"7", 0x08, false}, {"8", 0x09, false},
    {"9", 0x0A, false}, {"0", 0x0B, false},
    {"minus", 0x0C, false}, {"equals", 0x0D, false}, {"leftbracket", 0x1A, false},
    {"rightbracket", 0x1B, false}, {"semicolon", 0x27, false}, {"quote", 0x28, false},
    {"backquote", 0x29, false}, {"backslash", 0x2B, false}, {"comma", 0x33, false},
    {"period", 0x34, false}, {"slash", 0x35, false},
    {"space", 0x39, false}, {"enter", 0x1C, false}, {"esc", 0x01, false},
    {"backspace", 0x0E, false}, {"tab", 0x0F, false},
    {"up", 0x48, true}, {"down", 0x50, true}, {"left", 0x4B, true}, {"right", 0x4D, true},
    {"ins", 0x52, true}, {"del", 0x53, true}, {"home", 0x47, true}, {"end", 0x4F, true},
    {"pgup", 0x49, true}, {"pgdn", 0x51, true},
    {"f1", 0x3B, false}, {"f2", 0x3C, false}, {"f3", 0x3D, false}, {"f4", 0x3E, false},
    {"f5", 0x3F, false}, {"f6", 0x40, false}, {"f7", 0x41, false}, {"f8", 0x42, false},
    {"f9", 0x43, false}, {"f10", 0x44, false}, {"f11", 0x57, false}, {"f12", 0x58, false},
    {"numlock", 0x45, false},
    {"kp0", 0x52, false}, {"kp1", 0x4F, false}, {"kp2", 0x50, false}, {"kp3", 0x51, false},
    {"kp4", 0x4B, false}, {"kp5", 0x4C, false}, {"kp6", 0x4D, false}, {"kp7", 0x47, false},
    {"kp8", 0x48, false}, {"kp9", 0x49, false}, {"kpdot", 0x53, false}, {"kpenter", 0x1C, true},
    // The modifiers themselves, for press and release.
    {"shift", pc::scan::LEFT_SHIFT, false}, {"ctrl", pc::scan::CTRL, false}, {"alt", pc::scan::ALT, false},
};

// Compares whole names, never just a beginning: "f1" does not match "f10". The casts matter
// because std::tolower is undefined for a negative char, which a byte above 7Fh in a script can
// be.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Prefix {
    std::string_view text;
    uint8_t modifier;
};
// The plus sign belongs to the text, so a bare "shift" is not taken for a prefix and is found in
// the table as a key of its own.
constexpr std::array<Prefix, 3> MODIFIER_PREFIXES{{{"shift+", MOD_SHIFT}, {"ctrl+", MOD_CTRL}, {"alt+", MOD_ALT}}};

}  // namespace

// Strips the modifier prefixes, then looks up what is left. "Ctrl+Alt+Del" loses "Ctrl+" and
// "Alt+", giving modifiers 0x06, and "Del" gives scan 0x53, extended. An empty or unknown name
// gives nullopt.
std::optional<KeyStroke> parse_key_name(std::string_view name) {
    KeyStroke stroke;
    // Goes round again after a round that stripped something, so the prefixes may come in any
    // order: "Alt+Shift+F1" loses "Alt+" in the first round and "Shift+" in the second. Each such
    // round shortens the name, so the loop ends.
    for (bool found = true; found;) {
        found = false;
        for (const Prefix& p : MODIFIER_PREFIXES) {
            // Strictly longer, so something is always left to look up: "Shift+" alone keeps its
            // text, matches no key and is refused.
            if (name.size() > p.text.size() && same_name(name.substr(0, p.text.size()), p.text)) {
                stroke.modifiers |= p.modifier;
                name.remove_prefix(p.text.size());
                found = true;
            }
        }
    }
    for (const NamedKey& k : KEY_NAMES) {
        if (same_name(k.name, name)) {
            stroke.scan = k.scan;
            stroke.extended = k.extended;
            return stroke;
        }
    }
    return std::nullopt;
}

}  // namespace host::headless
