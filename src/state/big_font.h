// SPDX-License-Identifier: GPL-3.0-or-later
// The big letters' font: a glyph of 16 by 24 pixels for each code from 20h,
// covering 2 columns and 3 rows of the grid. Stored at one bit a pixel, it is
// spread to the graphics screen's two bits a pixel at start-up (drawn from
// there) and printed as 24 dot rows in passes of the printer's 8-pin band.
// Every size that follows from the glyph is worked out here.
#pragma once

#include <cstdint>

#include "pc/cga/screen_layout.h"
#include "state/types.h"

namespace kibo {

constexpr uint16_t BIG_GLYPH_WIDTH = 16;   // pixels
constexpr uint16_t BIG_GLYPH_HEIGHT = 24;  // scan lines
constexpr uint8_t FIRST_GLYPH = BLANK;     // the fonts start at 20h

// Stored: a row in 2 bytes, the leftmost pixel in the top bit.
constexpr uint16_t STORED_GLYPH_ROW_BYTES = BIG_GLYPH_WIDTH / 8;
constexpr uint16_t STORED_GLYPH_BYTES = STORED_GLYPH_ROW_BYTES * BIG_GLYPH_HEIGHT;  // 48

// Spread: a row in the bytes of a mode 4 scan line, row after row. It is
// also how far draw_char moves the DrawPos's column offset on for a big
// letter (2 grid columns); the screens that put the bar under the letter
// just drawn step back by as much.
constexpr uint16_t BIG_GLYPH_ROW_BYTES = BIG_GLYPH_WIDTH / pc::cga::layout::PIXELS_PER_BYTE;  // 4
constexpr uint16_t BIG_GLYPH_BYTES = BIG_GLYPH_ROW_BYTES * BIG_GLYPH_HEIGHT;                // 96
static_assert(BIG_GLYPH_ROW_BYTES == 2 * GRID_COLUMN_BYTES);
// The grid rows a big letter covers: a grid row is 8 scan lines.
constexpr uint16_t BIG_GLYPH_GRID_ROWS = BIG_GLYPH_HEIGHT / 8;

// Printed: glyph row y fires pin y mod 8 (from the top) of pass y div 8, and
// each pixel column is a dot column.
constexpr uint16_t PINS_PER_PASS = 8;
constexpr uint16_t IMAGE_PASSES = BIG_GLYPH_HEIGHT / PINS_PER_PASS;  // 3
static_assert(IMAGE_PASSES * PINS_PER_PASS == BIG_GLYPH_HEIGHT);

}  // namespace kibo
