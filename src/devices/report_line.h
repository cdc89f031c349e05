// SPDX-License-Identifier: GPL-3.0-or-later
// How a printer says what went wrong while printing: one line to the
// report its owner gave (the program prints it on standard error under its
// own name), or on standard error when it gave none; and how such a line
// says a time limit.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace devices {

using ReportLine = std::function<void(const std::string&)>;

inline void report_line(const ReportLine& report, const std::string& line) {
    if (report) report(line);
    else std::fprintf(stderr, "printer: %s\n", line.c_str());
}

// "2 s", "0.5 s".
inline std::string seconds_text(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", ms / 1000.0);
    return text;
}

}  // namespace devices
