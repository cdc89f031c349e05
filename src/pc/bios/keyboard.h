// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS keyboard service (interrupt 16h) and the BIOS's own keyboard interrupt
// handler (interrupt 09h), which fills the key buffer in the BIOS data area.
#pragma once

#include <cstdint>

#include "pc/types.h"

namespace pc::bios {

// 00h: wait for a key and take it from the buffer.
KeyCode read_key(Machine& m);

// 01h: is a key waiting? Leaves it in the buffer.
bool key_waiting(Machine& m);

// The BIOS data area's keyboard flag byte at 0040:0017 (bit 5 NumLock).
uint8_t& keyboard_flags(Machine& m);

// The BIOS's own handler for interrupt 09h: reads port 60h, keeps the shift
// states, puts keys into the 15-key buffer, acknowledges, ends the interrupt.
void keyboard_interrupt(Machine& m, void* data);

}  // namespace pc::bios
