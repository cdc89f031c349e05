// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the generated big fonts back as pixels, for the tests of their layout.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "artwork/pictures.h"

namespace kibo::test {

constexpr int BIG_WIDTH = 16, BIG_HEIGHT = 24;
constexpr int FIRST_CODE = 0x20;

// A code as failure messages name it: its hex value and its character,
// the code page 437 ones from 80h to ADh in UTF-8.
inline std::string glyph_name(int code) {
    static const char* const HIGH[] = {
        "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
        "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
        "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡"};
    char text[16];
    std::snprintf(text, sizeof text, "%02Xh ", code);
    std::string name = text;
    if (code > 0x20 && code < 0x7F) name += {'\'', static_cast<char>(code), '\''};
    if (code >= 0x80 && code <= 0xAD) name += std::string("'") + HIGH[code - 0x80] + "'";
    return name;
}

// The smallest rectangle holding a glyph's pixels; empty when it has none.
struct Extent {
    int top = BIG_HEIGHT, bottom = -1, left = BIG_WIDTH, right = -1;
    bool empty() const { return bottom < 0; }
};

// One language's stored big font: 48 bytes a glyph from code 20h to `last`.
struct BigFontView {
    const char* language;
    const uint8_t* stored;
    int last;

    int glyphs() const { return last - FIRST_CODE + 1; }

    bool pixel(int code, int x, int y) const {
        const uint8_t* row = stored + (code - FIRST_CODE) * 48 + y * 2;
        return (row[x / 8] & (0x80 >> (x % 8))) != 0;
    }

    bool line_empty(int code, int y) const {
        for (int x = 0; x < BIG_WIDTH; ++x)
            if (pixel(code, x, y)) return false;
        return true;
    }

    Extent extent(int code) const {
        Extent e;
        for (int y = 0; y < BIG_HEIGHT; ++y)
            for (int x = 0; x < BIG_WIDTH; ++x)
                if (pixel(code, x, y)) {
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                }
        return e;
    }

    // The glyph as text art, '#' and '.', a line a row, for failure messages.
    std::string art(int code) const {
        std::string text;
        for (int y = 0; y < BIG_HEIGHT; ++y) {
            for (int x = 0; x < BIG_WIDTH; ++x) text += pixel(code, x, y) ? '#' : '.';
            text += '\n';
        }
        return text;
    }

    // The look-alike measure: how many pixels of the two cells differ.
    int difference(int a, int b) const {
        int differing = 0;
        for (int y = 0; y < BIG_HEIGHT; ++y)
            for (int x = 0; x < BIG_WIDTH; ++x) differing += pixel(a, x, y) != pixel(b, x, y);
        return differing;
    }
};

inline const BigFontView ENGLISH_FONT{"English", STORED_BIG_FONT_EN, 0x7F};
inline const BigFontView SPANISH_FONT{"Spanish", STORED_BIG_FONT_ES, 0xAD};

// Test names and messages: the font's language.
inline std::ostream& operator<<(std::ostream& out, const BigFontView& font) { return out << font.language; }

}  // namespace kibo::test
