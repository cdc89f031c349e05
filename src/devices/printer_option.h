// SPDX-License-Identifier: GPL-3.0-or-later
// The printer on the parallel port, as the host options choose it:
//   pdf[:FOLDER]   the emulated 9-pin printer, each job a PDF in FOLDER
//                  (the story folder when none is named); the default
//   cups[:QUEUE]   the same, and each PDF sent to a CUPS queue (the default
//                  queue when none is named)
//   raw:FILE       the bytes appended to FILE
//   none           nothing plugged in: the printer is not on line
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "devices/printer/geometry.h"
#include "devices/report_line.h"
#include "pc/hw/parallel.h"

namespace devices {

namespace printer {
struct PrintReport;
}

// Told what became of each print of the PDF printer (PrinterSettings::printed).
using PrintDone = std::function<void(const printer::PrintReport&)>;

struct PrinterSetup {
    std::string story_folder = ".";
    printer::Paper paper = printer::Paper::Letter;
    bool open_prints = false;
    // The host's clock is virtual (the headless host): see PrinterSettings.
    bool virtual_clock = false;
    // One line on something that went wrong while printing.
    ReportLine report;
    PrintDone printed;
};

// `error` is empty when the option was understood and the device could be
// made; `device` is empty for "none".
struct PrinterChoice {
    std::unique_ptr<pc::ParallelDevice> device;
    std::string error;
};
PrinterChoice open_printer(std::string_view option, const PrinterSetup& setup = {});

// The queue that a cups[:QUEUE] option names, empty for the default one;
// nothing when the option does not print to CUPS.
std::optional<std::string> cups_queue_of(std::string_view option);

// "letter" or "a4".
std::optional<printer::Paper> paper_named(std::string_view name);

}  // namespace devices
