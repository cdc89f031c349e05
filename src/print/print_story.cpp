// SPDX-License-Identifier: GPL-3.0-or-later
// The two print jobs. LITTLE letters go out as text: each line indented to
// the tab stop, in emphasized print, 55 lines a page. BIG letters go out as
// a picture of the big font: each story line rendered into three bit-image
// passes of 8 dots, 28 lines a page. The first failed send ends a job.
#include <algorithm>

#include "print/print_job.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

// The pass header announces the margin and the letters together.
static_assert(IMAGE_LEFT_MARGIN.size() + IMAGE_PASS_COLUMNS == (IMAGE_PASS_HEADER[2] | IMAGE_PASS_HEADER[3] << 8));

bool send(DataArea& d, const uint8_t* bytes, uint16_t length) {
    return send_printer_bytes(d, bytes, length) == SendResult::SENT;
}

template <size_t N>
bool send(DataArea& d, const std::array<uint8_t, N>& run) {
    return send(d, run.data(), uint16_t(N));
}

bool send_top_margin(DataArea& d) {
    for (uint16_t i = 0; i < TOP_MARGIN_LINES; ++i)
        if (!send(d, NEW_LINE)) return false;
    return true;
}

// A layout leaves an empty line after the story. Should one ever fill the
// buffer to its last line, the job ends at the buffer's end instead, and
// the cells of a last line that the buffer cuts short print as empty.
uint8_t cell_code(const StoryCells& story, uint32_t index) {
    return index < story.size() ? story[index] : EMPTY_CELL;
}

bool line_starts(const StoryCells& story, uint32_t first) { return cell_code(story, first) != EMPTY_CELL; }

// One more story line on the page; a full page is fed out and the next one
// starts with its top margin.
bool count_line(DataArea& d, uint16_t lines_per_page) {
    uint16_t& count = d.print.page_line_count;
    count = uint16_t(count + 1);
    if (count < lines_per_page) return true;
    count = 0;
    return send(d, FORM_FEED) && send_top_margin(d);
}

// The line's cells as text, an empty cell and the Enter mark as blanks; a
// stride wider than TextLine would go out in pieces of it.
bool print_text_line(DataArea& d, const StoryCells& story, uint32_t first, uint16_t characters) {
    if (!send(d, LINE_INDENT)) return false;
    TextLine& text = d.print.text_line;
    for (uint16_t done = 0; done < characters;) {
        const uint16_t n = std::min(uint16_t(characters - done), TEXT_LINE_CHARACTERS);
        for (uint16_t k = 0; k < n; ++k) {
            const uint8_t code = cell_code(story, first + done + k);
            text[k] = code == EMPTY_CELL || code == PARAGRAPH_END ? BLANK : code;
        }
        if (!send(d, text.data(), n)) return false;
        done = uint16_t(done + n);
    }
    return send(d, NEW_LINE);
}

void text_job(DataArea& d, uint16_t line_stride, const StoryCells& story) {
    if (!send(d, TEXT_SETUP) || !send_top_margin(d)) return;
    d.print.page_line_count = 0;
    const uint16_t characters = uint16_t(line_stride - 1);
    for (uint32_t first = 0; line_starts(story, first); first += line_stride) {
        if (!print_text_line(d, story, first, characters)) return;
        if (!count_line(d, TEXT_LINES_PER_PAGE)) return;
    }
    send(d, FORM_FEED);  // emphasized print and the tab stop stay set
}

// The glyph a cell prints with. Empty cells and Enter marks are blanks, and
// so are codes the font has no glyph for (control codes, codes past its
// last glyph), which only a story file from elsewhere can hold.
const uint8_t* glyph_of(const BigFontTable& glyphs, uint8_t code) {
    const uint16_t glyph_count = std::min(TEXTS.rules.big_font_glyphs, uint16_t(BIG_FONT_AREA_SIZE / BIG_GLYPH_BYTES));
    if (code < FIRST_GLYPH || code - FIRST_GLYPH >= glyph_count) code = BLANK;
    return &glyphs[size_t(code - FIRST_GLYPH) * BIG_GLYPH_BYTES];
}

// Glyph row y fires pin y mod 8 (from the top) of pass y div 8. Of each
// pixel's two bits only the higher one, the ink, is looked at; bits are only
// added, so each byte collects the 8 rows of its pass.
void render_glyph(BitImageLine& image, const uint8_t* glyph, uint16_t letter) {
    using pc::cga::layout::PIXELS_PER_BYTE;
    const size_t first_column = size_t(letter) * BIG_GLYPH_WIDTH;
    for (size_t y = 0; y < BIG_GLYPH_HEIGHT; ++y) {
        auto& pass = image[y / PINS_PER_PASS];
        const auto pin = uint8_t(0x80u >> (y % PINS_PER_PASS));
        for (size_t k = 0; k < BIG_GLYPH_ROW_BYTES; ++k) {
            const uint8_t pixels = glyph[BIG_GLYPH_ROW_BYTES * y + k];
            for (size_t j = 0; j < PIXELS_PER_BYTE; ++j)
                if (pixels & (0x80u >> (2 * j))) pass[first_column + PIXELS_PER_BYTE * k + j] |= pin;
        }
    }
}

bool print_big_line(DataArea& d, const StoryCells& story, const BigFontTable& glyphs, uint32_t first) {
    BitImageLine& image = d.print.bit_image_line;
    for (auto& pass : image) pass.fill(0);
    for (uint16_t g = 0; g < BIG_METRICS.line_columns; ++g)
        render_glyph(image, glyph_of(glyphs, cell_code(story, first + g)), g);
    for (const auto& pass : image) {
        if (!send(d, IMAGE_PASS_HEADER) || !send(d, IMAGE_LEFT_MARGIN) || !send(d, pass) || !send(d, NEW_LINE))
            return false;
    }
    return true;
}

void image_job(DataArea& d, const StoryCells& story, const BigFontTable& glyphs) {
    if (!send(d, IMAGE_SETUP)) return;
    d.print.page_line_count = 0;
    if (!send_top_margin(d)) return;
    for (uint32_t first = 0; line_starts(story, first); first += BIG_METRICS.line_stride) {
        if (!print_big_line(d, story, glyphs, first)) return;
        if (!count_line(d, IMAGE_LINES_PER_PAGE)) return;
    }
    if (send(d, FORM_FEED)) send(d, IMAGE_END);
}

}  // namespace

void print_story(DataArea& d, uint16_t line_stride, const StoryCells& story, const BigFontTable& glyphs) {
    if (line_stride == BIG_METRICS.line_stride) {
        image_job(d, story, glyphs);
    } else if (line_stride != 0) {  // a stride of 0 would never leave the first line
        text_job(d, line_stride, story);
    }
}

}  // namespace kibo
