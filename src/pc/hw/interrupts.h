// SPDX-License-Identifier: GPL-3.0-or-later
// The interrupt vector table and the interrupt flag. Hardware interrupts (the
// keyboard's IRQ 1 on vector 09h) are raised only at the platform's waiting
// points and held back while interrupts are disabled.
#pragma once

#include <cstdint>

#include "pc/types.h"

namespace pc::interrupts {

InterruptHandler get_vector(Machine& m, uint8_t vector);
void set_vector(Machine& m, uint8_t vector, InterruptHandler handler);

// Vectors that hold the far address of a table rather than of code, as
// vector 1Fh does: the BIOS reads the table through the address.
FarPtr get_table_vector(const Machine& m, uint8_t vector);
void set_table_vector(Machine& m, uint8_t vector, FarPtr table);

void disable(Machine& m);  // CLI
void enable(Machine& m);   // STI

// Vector 09h, IRQ 1: the keyboard.
constexpr uint8_t KEYBOARD_VECTOR = 0x09;

// Vector 1Fh: the 8x8 patterns of codes 80h to FFh that BIOS video function
// 0Ah draws in graphics mode (the adapter's ROM holds only codes 00h to 7Fh
// for it). DOS's graphics-character loader, run before the program, puts the
// display's own upper half in memory and points this vector at it.
constexpr uint8_t GRAPHICS_CHARACTERS_VECTOR = 0x1F;

// Vector 23h, DOS's Ctrl-Break exit. Here it also runs when the window is
// closed or the process is told to stop: the program's handler gets its last
// chance, then the platform ends the program with exit code 0.
constexpr uint8_t BREAK_VECTOR = 0x23;

// Vector 60h, the first of those a PC leaves to programs: the host asks the
// program to keep its work because the person may be leaving without a word
// (a page hidden, which may never be shown again). The program's handler
// runs at the next waiting point and the program carries on where it was;
// with no handler installed nothing happens (pc::request_keep).
constexpr uint8_t KEEP_VECTOR = 0x60;

}  // namespace pc::interrupts
