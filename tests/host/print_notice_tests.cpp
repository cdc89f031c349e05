// SPDX-License-Identifier: GPL-3.0-or-later
// What a parent is told after a print: the CUPS printer as the --printer
// option names it, in the line on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_notice.h"

namespace app {
namespace {

TEST(PrintNotice, TheCupsPrinterIsTheOneThePrinterOptionNames) {
    struct Case {
        std::string option;
        std::string printer;
    };
    for (const Case& c : std::vector<Case>{{"cups", "the default printer"},
                                           {"cups:Room 2", "printer Room 2"},
                                           {"cups:a:b", "printer a:b"},
                                           {"pdf", ""},
                                           {"pdf:/home/ana/cups", ""},
                                           {"raw:/dev/usb/lp0", ""},
                                           {"cupsy", ""},
                                           {"none", ""}})
        EXPECT_EQ(c.printer, cups_printer_named(c.option, kibo::HOST_TEXTS)) << c.option;

    devices::printer::PrintReport report;
    report.pdf = "/home/ana/Kibo/kibo-20250102-030405.pdf";
    report.pages = 2;
    report.cups_job = 17;
    EXPECT_EQ("printed 2 pages: /home/ana/Kibo/kibo-20250102-030405.pdf, sent to printer Room 2 as job 17",
              printed_line(report, cups_printer_named("cups:Room 2", kibo::HOST_TEXTS), kibo::HOST_TEXTS));
}

}  // namespace
}  // namespace app
