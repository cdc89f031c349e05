// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS printer service (interrupt 17h) for printer 0 on the parallel port.
// The device answers at once, so the BIOS's wait for a busy printer becomes
// an immediate time-out.
#include "pc/bios/printer.h"

#include "pc/hw/parallel.h"
#include "pc/machine.h"

namespace pc::bios {
namespace {

// What the status lines read with nothing plugged in: not on line.
constexpr uint8_t NOTHING_ATTACHED = PRINTER_IO_ERROR | PRINTER_OUT_OF_PAPER;

ParallelDevice* device(Machine& m, uint8_t printer) { return printer == FIRST_PRINTER ? m.parallel.device : nullptr; }

}  // namespace

uint8_t print_char(Machine& m, uint8_t printer, uint8_t character) {
    ParallelDevice* d = device(m, printer);
    if (!d) return NOTHING_ATTACHED | PRINTER_TIMEOUT;
    const uint8_t status = d->status();
    if (!(status & PRINTER_NOT_BUSY)) return uint8_t(status | PRINTER_TIMEOUT);
    return d->write(character);
}

uint8_t printer_status(Machine& m, uint8_t printer) {
    ParallelDevice* d = device(m, printer);
    return d ? d->status() : NOTHING_ATTACHED;
}

}  // namespace pc::bios
