// SPDX-License-Identifier: GPL-3.0-or-later
// What a parent is told after each print of the PDF printer: the line on
// standard error ("printed 2 pages: /home/ana/Documents/Kibo/kibo-....pdf,
// sent to printer Classroom as job 17") and the desktop notice, with the
// PDF's name, its folder and an action that opens it.
#pragma once

#include <string>

#include "devices/printer/dot_matrix_printer.h"
#include "host/notices/desktop_notices.h"
#include "languages/host_texts.h"

namespace app {

// The CUPS printer a print was sent to, as the --printer option names it
// (cups:QUEUE, or cups for the default queue); empty for a PDF printer.
std::string cups_printer_named(const std::string& printer_option, const kibo::HostTexts& texts);

// The line for a print that was written (report.pdf is set and nothing
// failed); a failure has been said already, by the printer.
std::string printed_line(const devices::printer::PrintReport& report, const std::string& cups_printer,
                         const kibo::HostTexts& texts);

// The notice: where the print went, or why it failed.
host::notices::Notice printed_notice(const devices::printer::PrintReport& report, const std::string& cups_printer,
                                     const kibo::HostTexts& texts);

}  // namespace app
