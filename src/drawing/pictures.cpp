// SPDX-License-Identifier: GPL-3.0-or-later
// Spreading the stored big font to two bits a pixel, and drawing pictures.
#include "drawing/pictures.h"

#include "drawing/screen.h"
#include "pc/memory.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {

void expand_big_font(DataArea& d) {
    // The stored font lies in the area's second half. Byte k of it becomes
    // bytes 2k and 2k+1, which never lie past the byte being read, so the
    // expansion runs in place.
    uint8_t* area = d.screen.big_font.data();
    const uint32_t stored_size = uint32_t(TEXTS.rules.big_font_glyphs) * STORED_GLYPH_BYTES;
    const uint8_t* stored = area + stored_size;
    for (uint32_t k = 0; k < stored_size; ++k) {
        const uint8_t bits = stored[k];
        uint16_t spread = 0;
        for (int i = 0; i < 8; ++i)
            if (bits & (1u << i)) spread = uint16_t(spread | (3u << (2 * i)));
        area[2 * k] = uint8_t(spread >> 8);
        area[2 * k + 1] = uint8_t(spread & 0xFF);
    }
}

void draw_picture(DataArea& d, Picture picture, CellPos at) {
    auto screen = pc::memory::screen(d.m);
    const uint16_t line_bytes = uint16_t(picture[0] * 2);
    const uint8_t pairs = picture[1];
    const uint8_t* pixels = picture + 2;
    constexpr uint16_t mask = pc::cga::layout::MEMORY_BYTES - 1;
    const DrawPos corner = cell_draw_pos(at);
    uint16_t start = uint16_t(corner.row_offset + corner.column_offset);
    for (uint8_t pair = 0; pair < pairs; ++pair) {
        for (uint16_t b = 0; b < line_bytes; ++b) screen[(start + b) & mask] = *pixels++;
        for (uint16_t b = 0; b < line_bytes; ++b) screen[(start + pc::cga::layout::BANK_BYTES + b) & mask] = *pixels++;
        start = uint16_t(start + pc::cga::layout::BYTES_PER_SCAN_LINE);
    }
}

}  // namespace kibo
