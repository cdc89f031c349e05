// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the language set against the screen reader's UTF-8 rows.
#include "support/screen_texts.h"

#include <string_view>

#include "host/utf8.h"
#include "pc/code_page_437.h"

namespace kibo::testing {

// Turns length-prefixed code page 437 texts into the UTF-8 that a screen row holds, and back into
// codes, so tests can compare the two. Byte 0 of a text is its length and its characters start at
// index 1. Positions in a row go through cells(), which counts characters rather than bytes.
std::string shown(PString text) {
    std::string out;
    for (int i = 1; i <= text[0]; ++i) host::append_utf8(out, pc::cp437_to_unicode(text[i]));
    return out;
}

std::string text_codes(PString text) { return std::string(text + 1, text + 1 + text[0]); }

std::string as_big(const std::string& utf8) {
    std::string out;
    // An empty result from cells() marks the end of the text.
    for (int i = 0; !cells(utf8, i, 1).empty(); ++i) out += cells(utf8, i, 1) + ' ';
    return out;
}

std::string under(const ScreenText& screen, PString text, CellPos at) {
    return screen.at(at.row, at.column, text[0]);
}

::testing::AssertionResult shows(const ScreenText& screen, PString text, CellPos at) {
    const std::string there = under(screen, text, at);
    if (there == shown(text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(at.row) << ", " << int(at.column) << ") shows \"" << there
                                         << "\", not \"" << shown(text) << "\"";
}

std::string marked(PString label) { return "???" + cells(shown(label), 2, 255); }

std::string codes_of(const std::string& utf8) {
    std::string out;
    std::string_view s = utf8;
    while (!s.empty()) {
        const auto cp = host::take_utf8(s);
        if (!cp) {
            out += '\0';
            // Skipping a byte keeps the loop moving past malformed input.
            s.remove_prefix(1);
            continue;
        }
        out += char(pc::unicode_to_cp437(*cp));
    }
    return out;
}

std::string cells(const std::string& row, int column, int count) {
    std::string out;
    std::string_view s = row;
    for (int cell = 0; !s.empty() && cell < column + count; ++cell) {
        const std::string_view before = s;
        if (!host::take_utf8(s)) s.remove_prefix(1);
        // What the decode consumed is the character's byte length, so a multi-byte character is
        // copied whole.
        if (cell >= column) out.append(before.substr(0, before.size() - s.size()));
    }
    return out;
}

}  // namespace kibo::testing
