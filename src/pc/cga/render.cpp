// SPDX-License-Identifier: GPL-3.0-or-later
// Screen memory as the monitor shows it, in colour indices of the 16 CGA
// colours: mode 4 through the colour select register, text modes through the
// display's character set and each cell's attribute.
#include "pc/cga/render.h"

#include "pc/cga/screen_layout.h"
#include "pc/display.h"

namespace pc::cga {

// Turns a display snapshot into an image with one colour index a pixel. The image is sized and
// cleared first, because the two renderers then write into its pixels by position without checking
// bounds. Indices become RGB only when looked up in this table, whose entries 8-15 are the bright
// forms of 0-7, so setting bit 3 of an index intensifies its colour.
const std::array<Rgb, 16> PALETTE = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

namespace {

constexpr uint8_t INTENSE = 0x08;
constexpr unsigned CURSOR_FIRST_LINE = 6;

// Colours 1-3 of mode 4: green, red, brown or cyan, magenta, white.
constexpr uint8_t FOUR_COLOURS[2][3] = {{2, 4, 6}, {3, 5, 7}};

void render_graphics(const DisplaySnapshot& d, IndexedImage& out) {
    const uint8_t select = d.colour_select;
    const uint8_t intensity = (select & layout::COLOUR_SELECT_INTENSITY) ? INTENSE : 0;
    const auto& colours = FOUR_COLOURS[(select & layout::COLOUR_SELECT_PALETTE) ? 1 : 0];
    // Indexed by the two-bit pixel value. A select of 30h gives 0, 11, 13, 15: intensity lifts 3,
    // 5 and 7 by 8 but leaves the background alone.
    const uint8_t map[4] = {uint8_t(select & layout::COLOUR_SELECT_BACKGROUND), uint8_t(colours[0] | intensity),
                            uint8_t(colours[1] | intensity), uint8_t(colours[2] | intensity)};
    out.border = map[0];
    for (unsigned y = 0; y < layout::GRAPHICS_HEIGHT; ++y) {
        for (unsigned x = 0; x < layout::GRAPHICS_WIDTH; ++x) {
            const uint8_t byte = d.memory[layout::graphics_offset(x, y)];
            // For x = 5 the shift is 4, so the pixel is bits 5-4 of the line's second byte.
            out.pixels[y * layout::GRAPHICS_WIDTH + x] = map[(byte >> layout::pixel_shift(x)) & 3];
        }
    }
}

void render_text(const DisplaySnapshot& d, IndexedImage& out, bool cursor_on) {
    const unsigned columns = layout::grid_columns(d.mode);
    out.border = d.colour_select & layout::COLOUR_SELECT_BACKGROUND;
    const unsigned cursor_row = d.cursor_row, cursor_column = d.cursor_column;
    for (unsigned row = 0; row < layout::CELL_ROWS; ++row) {
        for (unsigned column = 0; column < columns; ++column) {
            const size_t at = layout::text_offset(d.mode, d.page, row, column);
            const auto& pattern = CHARACTER_SET[d.memory[at]];
            const uint8_t attribute = d.memory[at + 1];
            // All four high bits pick the background, so bit 7 gives a bright colour, not
            // blinking: 1Eh is 14 on 1.
            const uint8_t foreground = attribute & 0x0F, background = attribute >> 4;
            // A cursor position outside the grid matches no cell, so no cursor is drawn.
            const bool cursor_here = cursor_on && row == cursor_row && column == cursor_column;
            for (unsigned line = 0; line < 8; ++line) {
                const bool underline = cursor_here && line >= CURSOR_FIRST_LINE;
                uint8_t* pixel = &out.pixels[(row * 8 + line) * size_t(out.width) + column * 8];
                for (unsigned bit = 0; bit < 8; ++bit)
                    pixel[bit] = (underline || (pattern[line] & (0x80 >> bit))) ? foreground : background;
            }
        }
    }
}

}  // namespace

void render(const DisplaySnapshot& display, IndexedImage& out, bool cursor_on) {
    const uint8_t mode = display.mode;
    out.width = int(mode == layout::MODE_TEXT_80 ? 640 : 320);
    out.height = int(layout::GRAPHICS_HEIGHT);
    // Overwrites whatever a reused image held; an unsupported mode therefore shows as all index 0.
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
    if (layout::is_graphics(mode))
        render_graphics(display, out);
    else if (layout::supported(mode))
        render_text(display, out, cursor_on);
    else
        out.border = 0;
}

}  // namespace pc::cga
