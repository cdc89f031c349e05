// SPDX-License-Identifier: GPL-3.0-or-later
// The lines Kibo writes on standard error (`kibo: ...`) hold names from
// outside: folders, files, a printer's queue. A control character in one (a
// newline in a folder's name) is written as an escape, so that every message
// stays one line and a terminal is never sent a control code.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace app {

// `text` with \n, \r and \t as such and every other control character
// (00h-1Fh, 7Fh) as \xHH; the rest, UTF-8 included, as it stands.
inline std::string one_line(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            line += escape;
        }
    }
    return line;
}

// Writes "PROGRAM: MESSAGE" and a newline on standard error, as one line.
inline void say_on_stderr(const char* program, std::string_view message) {
    std::fprintf(stderr, "%s: %s\n", program, one_line(message).c_str());
}

}  // namespace app
