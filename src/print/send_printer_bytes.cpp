// SPDX-License-Identifier: GPL-3.0-or-later
// The one way bytes reach the printer: a status check for each run, then
// the bytes one by one through the BIOS; a printer that is not on line gets
// the error screen instead.
#include "pc/bios/keyboard.h"
#include "pc/bios/printer.h"
#include "pc/bios/video.h"
#include "print/print_job.h"
#include "drawing/screen.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

// Always in the graphics mode, whichever letter size the story is shown in.
// The key buffer is not emptied first: a key pressed while the job ran
// closes the screen at once.
void show_printer_error(DataArea& d) {
    pc::bios::set_video_mode(d.m, pc::bios::MODE_GRAPHICS);
    apply_colour_scheme(d);
    clear_screen(d);
    const auto& texts = TEXTS.printer;
    draw_text(d, texts.msg_printer_off_line.text, texts.msg_printer_off_line.at);
    draw_text(d, texts.msg_return_to_menu.text, texts.msg_return_to_menu.at);
    pc::bios::read_key(d.m);
}

}  // namespace

SendResult send_printer_bytes(DataArea& d, const uint8_t* bytes, uint16_t length) {
    if (pc::bios::printer_status(d.m, pc::bios::FIRST_PRINTER) & PRINTER_NOT_READY_MASK) {
        show_printer_error(d);
        return SendResult::FAILED;
    }
    // What each byte's call reports is not looked at: a printer that goes off
    // line now is noticed at the next run's check.
    for (uint16_t i = 0; i < length; ++i) pc::bios::print_char(d.m, pc::bios::FIRST_PRINTER, bytes[i]);
    return SendResult::SENT;
}

}  // namespace kibo
