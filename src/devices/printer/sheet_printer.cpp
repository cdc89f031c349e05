// SPDX-License-Identifier: GPL-3.0-or-later
// A job drawn as soon as it ends; the printer's modes carry over from one
// job to the next, as on paper.
#include "devices/printer/sheet_printer.h"

#include <vector>

#include "pc/bios/printer.h"

namespace devices::printer {

SheetPrinter::SheetPrinter(Paper paper, SheetTray& tray, int dpi)
    : paper_(paper), tray_(tray), dpi_(dpi), interpreter_(sheet_of(paper).form_length_y) {}

uint8_t SheetPrinter::status() { return pc::bios::PRINTER_NOT_BUSY | pc::bios::PRINTER_SELECTED; }

uint8_t SheetPrinter::write(uint8_t byte) {
    if (job_.take(byte)) end_job();
    return status();
}

void SheetPrinter::waiting(uint64_t now_us, pc::WaitReason reason) {
    if (job_.waiting(now_us, reason)) end_job();
}

void SheetPrinter::program_ends() { end_job(); }

void SheetPrinter::end_job() {
    if (job_.empty()) return;
    const std::vector<uint8_t> bytes = job_.take_job();
    SheetPainter painter(paper_, [this](const SheetPicture& picture) { tray_.sheet(picture); }, dpi_);
    interpreter_.print_job(bytes, painter);
    tray_.job_done(painter.sheets());
}

}  // namespace devices::printer
