// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard and its controller: the bytes a key sends wait in the
// keyboard's queue, the held key repeats, and at a waiting point each byte is
// latched into port 60h and raises the keyboard interrupt (vector 09h).
#pragma once

#include <cstdint>

namespace pc { class Machine; }

namespace pc::keyboard_controller {

// A key went down or up on the keyboard: its bytes join the queue (E0h first
// for an extended key) and the typematic repeat follows the last key pressed.
void key_event(Machine& m, uint8_t scan, bool pressed, bool extended, bool has_character,
               uint8_t character, bool suppress);

// Re-send the held key's make code for every repeat that is due at `now_us`.
void repeat_due(Machine& m, uint64_t now_us);

// When the held key repeats next; UINT64_MAX when no key is held.
uint64_t next_repeat_us(const Machine& m);

// Hand queued bytes to the interrupt handler on vector 09h, one interrupt a
// byte, while interrupts are enabled and the last one has been ended.
// Returns whether any byte went out.
bool deliver(Machine& m);

uint8_t read_data(const Machine& m);  // port 60h
void acknowledge(Machine& m);         // port 61h bit 7 raised
void end_of_interrupt(Machine& m);    // EOI on port 20h

}  // namespace pc::keyboard_controller
