// SPDX-License-Identifier: GPL-3.0-or-later
// The byte streams of the program's two print jobs, built from their
// structure: the text job (a tab stop at column 20 and emphasized print, 40
// characters a line after HT, 55 lines a page after a top margin of 4 lines)
// and the bit-image job (each story line of 20 big letters as three passes of
// ESC K with 400 columns, 80 of them margin, at 1/9-inch spacing, 28 lines a
// page). For the printer's tests and its benchmark, and for the program's
// own print job, which must send exactly these bytes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace devices::printer::testing {

namespace job {
inline const std::string ESC = "\x1B";
inline const std::string TEXT_SETUP = ESC + "D\x14" + std::string(1, '\0') + ESC + "E";
inline const std::string IMAGE_SETUP = ESC + "3\x18";
inline const std::string IMAGE_END = ESC + "2";
inline const std::string IMAGE_PASS_HEADER = ESC + "K\x90\x01";
inline const std::string IMAGE_LEFT_MARGIN = std::string(80, '\0');
inline const std::string NEW_LINE = "\r\n";
inline const std::string FORM_FEED = "\x0C";
inline const std::string LINE_INDENT = "\t";
constexpr int TOP_MARGIN_LINES = 4;
constexpr int TEXT_LINES_PER_PAGE = 55;
constexpr int IMAGE_LINES_PER_PAGE = 28;
constexpr size_t TEXT_LETTERS = 40;
constexpr size_t BIG_LETTERS = 20;
constexpr int BIG_WIDTH = 16, BIG_HEIGHT = 24, PASSES = 3, PASS_COLUMNS = 320;
}  // namespace job

inline std::string top_margin() {
    std::string s;
    for (int i = 0; i < job::TOP_MARGIN_LINES; ++i) s += job::NEW_LINE;
    return s;
}

// One text line as sent: HT, its 40 cells with blanks after the text, CR LF.
inline std::string text_line(const std::string& line) {
    std::string cells = line.substr(0, job::TEXT_LETTERS);
    cells.resize(job::TEXT_LETTERS, ' ');
    return job::LINE_INDENT + cells + job::NEW_LINE;
}

inline std::string text_job(const std::vector<std::string>& lines) {
    std::string s = job::TEXT_SETUP + top_margin();
    int on_page = 0;
    for (const std::string& line : lines) {
        s += text_line(line);
        if (++on_page == job::TEXT_LINES_PER_PAGE) {
            on_page = 0;
            s += job::FORM_FEED + top_margin();
        }
    }
    return s + job::FORM_FEED;
}

// Whether pixel (x, y) of the big letter `code` is ink.
using BigInk = std::function<bool(uint8_t code, int x, int y)>;

// One story line of big letters as its three passes, each with its header,
// margin and CR LF.
inline std::string image_line(const std::string& line, const BigInk& ink) {
    std::array<std::array<uint8_t, job::PASS_COLUMNS>, job::PASSES> passes{};
    for (size_t g = 0; g < job::BIG_LETTERS; ++g) {
        const uint8_t code = g < line.size() ? uint8_t(line[g]) : uint8_t(' ');
        for (int y = 0; y < job::BIG_HEIGHT; ++y)
            for (int x = 0; x < job::BIG_WIDTH; ++x)
                if (ink(code, x, y)) passes[size_t(y / 8)][g * job::BIG_WIDTH + size_t(x)] |= uint8_t(0x80 >> (y % 8));
    }
    std::string s;
    for (const auto& pass : passes)
        s += job::IMAGE_PASS_HEADER + job::IMAGE_LEFT_MARGIN + std::string(pass.begin(), pass.end()) + job::NEW_LINE;
    return s;
}

inline std::string image_job(const std::vector<std::string>& lines, const BigInk& ink) {
    std::string s = job::IMAGE_SETUP + top_margin();
    int on_page = 0;
    for (const std::string& line : lines) {
        s += image_line(line, ink);
        if (++on_page == job::IMAGE_LINES_PER_PAGE) {
            on_page = 0;
            s += job::FORM_FEED + top_margin();
        }
    }
    return s + job::FORM_FEED + job::IMAGE_END;
}

}  // namespace devices::printer::testing
