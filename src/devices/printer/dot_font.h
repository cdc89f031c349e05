// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's character generator: the dot pattern of every code page 437
// character the head can print, from the art in data/printer/font.txt, or,
// for a code that has no art there, made from the display's character set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "devices/printer/geometry.h"

namespace devices::printer {

constexpr int DOT_GLYPH_COLUMNS = 12;  // of 1/120 inch: one character at 10 an inch

// A column's pins as bits, the top pin in bit 0.
using DotGlyph = std::array<uint16_t, DOT_GLYPH_COLUMNS>;

struct DotGlyphArt {
    uint8_t code;
    DotGlyph columns;
};

// Made by the build from the art; codes rise.
extern const DotGlyphArt DOT_FONT_ART[];
extern const size_t DOT_FONT_ART_COUNT;

bool has_dot_art(uint8_t code);

// The pattern the head prints for `code` (20h and up; control codes never
// reach it). A code without art prints its display character, 8 by 8 pixels,
// spread over the cell at 1.5 columns a pixel.
const DotGlyph& dot_glyph(uint8_t code);

// The dots the head strikes for `code`, each as dot(column, pin): the column
// in half dots (1/120 inch) from the cell's left, the pin from the top.
// Emphasized print strikes the character twice, the second time half a dot
// to the right. Whatever draws a sheet draws a character's ink from this.
template <typename Dot>
void for_each_character_dot(uint8_t code, bool emphasized, Dot&& dot) {
    const DotGlyph& columns = dot_glyph(code);
    for (int again = 0; again < (emphasized ? 2 : 1); ++again)
        for (int c = 0; c < DOT_GLYPH_COLUMNS; ++c)
            for (int pin = 0; pin < HEAD_PINS; ++pin)
                if (columns[size_t(c)] & (1u << pin)) dot(c + again, pin);
}

}  // namespace devices::printer
