// SPDX-License-Identifier: GPL-3.0-or-later
// The words after a print, from the language set.
#include "print_notice.h"

#include <algorithm>
#include <optional>

#include "devices/printer_option.h"
#include "host/fill_text.h"

namespace app {

using host::fill;

namespace {

// Only exactly 1 takes the singular words; 0 goes through the plural pattern like 2 or more.
std::string pages(int count, const kibo::HostTexts::Prints& words) {
    return count == 1 ? std::string(words.one_page) : fill(words.pages, {std::to_string(count)});
}

}  // namespace

// Empty when the option names no CUPS queue. A queue that is present but has no name gives the
// words for the default printer instead, so the two cases stay apart.
std::string cups_printer_named(const std::string& printer_option, const kibo::HostTexts& texts) {
    const std::optional<std::string> queue = devices::cups_queue_of(printer_option);
    if (!queue) return {};
    return queue->empty() ? std::string(texts.prints.default_printer) : fill(texts.prints.named_printer, {*queue});
}

// Never looks at the report's error: tell_prints calls it only when that is empty.
std::string printed_line(const devices::printer::PrintReport& report, const std::string& cups_printer,
                         const kibo::HostTexts& texts) {
    const kibo::HostTexts::Prints& words = texts.prints;
    std::string line = fill(words.printed, {pages(report.pages, words), report.pdf});
    // The finished sentence becomes the first argument of the longer one, so the pattern in the
    // language set decides where it stands.
    if (report.cups_job > 0) line = fill(words.sent, {line, cups_printer, std::to_string(report.cups_job)});
    return line;
}

host::notices::Notice printed_notice(const devices::printer::PrintReport& report, const std::string& cups_printer,
                                     const kibo::HostTexts& texts) {
    const kibo::HostTexts::Prints& words = texts.prints;
    host::notices::Notice notice;
    if (!report.pdf.empty()) {
        const size_t slash = report.pdf.rfind('/');
        const std::string name = slash == std::string::npos ? report.pdf : report.pdf.substr(slash + 1);
        // At least one character is kept, so that a file in the root still has a folder: "/a.pdf"
        // has its slash at 0 and gives "/", while "/home/a.pdf" has it at 5 and gives "/home".
        const std::string folder = slash == std::string::npos ? std::string(".") : report.pdf.substr(0, std::max<size_t>(slash, 1));
        notice.body = fill(words.notice_body, {name, pages(report.pages, words), folder});
        if (report.cups_job > 0) {
            notice.body += '\n';
            notice.body += fill(words.notice_sent, {cups_printer, std::to_string(report.cups_job)});
        }
        notice.open_path = report.pdf;
        notice.open_label = words.open;
    }
    notice.summary = report.error.empty() ? words.notice_summary : words.failed_summary;
    // A failed print can still have left a PDF; the error then follows on its own line, and the
    // notice keeps its path to open.
    if (!report.error.empty()) {
        if (!notice.body.empty()) notice.body += '\n';
        notice.body += report.error;
    }
    return notice;
}

}  // namespace app
