// SPDX-License-Identifier: GPL-3.0-or-later
// The interrupt vector table and the interrupt flag.
#include "pc/hw/interrupts.h"

#include "pc/machine.h"

namespace pc::interrupts {

InterruptHandler get_vector(Machine& m, uint8_t vector) { return m.interrupts.vectors[vector]; }

void set_vector(Machine& m, uint8_t vector, InterruptHandler handler) { m.interrupts.vectors[vector] = handler; }

FarPtr get_table_vector(const Machine& m, uint8_t vector) { return m.interrupts.tables[vector]; }

void set_table_vector(Machine& m, uint8_t vector, FarPtr table) { m.interrupts.tables[vector] = table; }

// Interrupts held back while the flag is clear are raised at the next waiting
// point, not here: the program's code between CLI and STI runs undisturbed and
// so does the code right after STI.
void disable(Machine& m) { m.interrupts.enabled = false; }
void enable(Machine& m) { m.interrupts.enabled = true; }

}  // namespace pc::interrupts
