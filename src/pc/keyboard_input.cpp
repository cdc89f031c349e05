// SPDX-License-Identifier: GPL-3.0-or-later
// The hosts' side of the keyboard: key presses and releases become the scan
// codes a PC keyboard sends, and characters from text input travel on the key
// that has them on a US keyboard, or on a spare key.
#include "pc/keyboard_input.h"

#include <array>

#include "pc/bios/key_tables.h"
#include "pc/hw/keyboard_controller.h"
#include "pc/machine.h"
#include "pc/scan_codes.h"

namespace pc::keyboard {
namespace {

// For each character, the main-block key that gives it alone or with Shift.
constexpr std::array<uint8_t, 256> build_us_keys() {
    std::array<uint8_t, 256> scan_of{};
    for (const bios::keys::KeyRow& row : bios::keys::US_ROWS) {
        if (row.kind != bios::keys::Kind::Plain && row.kind != bios::keys::Kind::Letter) continue;
        if (row.scan == scan::SPARE) continue;
        for (uint16_t word : {row.normal, row.shifted}) {
            if (word == bios::keys::NONE || (word & 0xFF) == 0) continue;
            if (scan_of[word & 0xFF] == 0) scan_of[word & 0xFF] = row.scan;
        }
    }
    return scan_of;
}

constexpr std::array<uint8_t, 256> US_KEY_OF = build_us_keys();

}  // namespace

void host_key(Machine& m, uint8_t scan, bool pressed, bool extended, bool has_character, uint8_t character,
              bool suppress) {
    keyboard_controller::key_event(m, scan, pressed, extended, has_character, character, suppress);
}

void host_character(Machine& m, uint8_t character) {
    const uint8_t scan = US_KEY_OF[character] != 0 ? US_KEY_OF[character] : scan::SPARE;
    keyboard_controller::key_event(m, scan, true, false, true, character, false);
    keyboard_controller::key_event(m, scan, false, false, false, 0, false);
}

bool input_pending(const Machine& m) { return m.keyboard.queue_count > 0; }

}  // namespace pc::keyboard
