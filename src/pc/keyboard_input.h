// SPDX-License-Identifier: GPL-3.0-or-later
// How a host hands key presses to the PC: scan codes of set 1 as a keyboard
// sends them, with the character that the host's text input gave for a press.
#pragma once

#include <cstdint>

namespace pc { class Machine; }

namespace pc::keyboard {

// A key went down (`pressed`) or up. `extended` keys send E0h first (the
// separate cursor keys). `character` is the code page 437 character the host's
// layout gave for this press (has_character); without it the BIOS derives the
// character from the scan code and the shift states as on a US keyboard.
// `suppress` marks a press that gives no character at all (a dead key), as
// does a character 0 (one that code page 437 lacks). The keyboard repeats the
// last key pressed by itself while it is held, so a host sends each press
// once: a press of a key that is already down is ignored.
void host_key(Machine& m, uint8_t scan, bool pressed, bool extended = false,
              bool has_character = false, uint8_t character = 0, bool suppress = false);

// A character from the host's text input with no key of its own: sent as a
// press and release of the key that has it on a US keyboard, or of a spare key
// (56h), with the character attached.
void host_character(Machine& m, uint8_t character);

// Whether scan codes wait to be sent to the controller.
bool input_pending(const Machine& m);

}  // namespace pc::keyboard
