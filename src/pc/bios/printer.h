// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS printer service (interrupt 17h) over the parallel port.
#pragma once

#include <cstdint>

namespace pc { class Machine; }

namespace pc::bios {

// The printer number of the first parallel port (LPT1).
constexpr uint8_t FIRST_PRINTER = 0;

// Status bits as the BIOS reports them (AH).
constexpr uint8_t PRINTER_TIMEOUT = 0x01;
constexpr uint8_t PRINTER_IO_ERROR = 0x08;
constexpr uint8_t PRINTER_SELECTED = 0x10;
constexpr uint8_t PRINTER_OUT_OF_PAPER = 0x20;
constexpr uint8_t PRINTER_ACKNOWLEDGE = 0x40;
constexpr uint8_t PRINTER_NOT_BUSY = 0x80;

// 00h: print a character on printer `printer` (0 is LPT1); returns the status.
uint8_t print_char(Machine& m, uint8_t printer, uint8_t character);

// 02h: read the printer status.
uint8_t printer_status(Machine& m, uint8_t printer);

}  // namespace pc::bios
