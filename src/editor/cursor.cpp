// SPDX-License-Identifier: GPL-3.0-or-later
// The four cursor moves over the line form and the one-row scrolls of the
// text area in both letter sizes.
#include "editor/cursor.h"

#include <cstring>

#include "drawing/screen.h"
#include "editor/cells.h"
#include "editor/story_buffer.h"
#include "pc/bios/video.h"
#include "pc/memory.h"
#include "state/colours.h"
#include "state/data_area.h"

namespace kibo {
namespace {

constexpr uint8_t LAST_TEXT_ROW = STATUS_ROW - 1;  // LITTLE: rows 0 to 23 scroll, row 24 is the status line
constexpr uint8_t LAST_COLUMN = uint8_t(pc::cga::layout::grid_columns(pc::cga::layout::MODE_TEXT_40) - 1);

bool is_big(const DataArea& d) { return d.screen.letter_size == LetterSize::BIG; }

void take_block_away(DataArea& d) {
    if (is_big(d)) erase_block_cursor(d);
}

// The cell right after the nearest code before i: the end of that text.
uint16_t after_text_before(const DataArea& d, uint16_t i) {
    while (i > 0 && is_empty(d, i - 1u)) --i;
    return i;
}

// Draws the c visible cells of one line from `first` at the given row offset,
// keeping the cursor's DrawPos.
void draw_line(DataArea& d, uint16_t first, uint16_t row_offset) {
    const DrawPos kept = d.screen.draw_pos;
    d.screen.draw_pos = DrawPos{row_offset, 0};
    for (uint16_t k = 0; k < d.story.metrics.line_columns; ++k) {
        const uint8_t code = cell(d, uint32_t(first) + k);
        draw_char(d, code == EMPTY_CELL ? BLANK : code);
    }
    d.screen.draw_pos = kept;
}

// The text row a cell is shown on, counted from the top row; a spill cell is
// shown at the start of the next row.
int screen_row(const DataArea& d, uint16_t i) {
    const int s = d.story.metrics.line_stride;
    return int(i) / s - int(d.story.screen_top) / s + (is_spill(d, i) ? 1 : 0);
}

uint8_t text_attribute(const DataArea& d) { return SCHEME_ATTRIBUTES[d.screen.colour_scheme & 3]; }

}  // namespace

void show_cursor(DataArea& d) {
    if (is_big(d)) {
        save_block_background(d);
        draw_block_cursor(d);
    } else {
        place_text_cursor(d);
    }
}

void move_left(DataArea& d) {
    StoryState& st = d.story;
    take_block_away(d);
    if (st.cursor_index != 0) {
        --st.cursor_index;
        if (st.cursor_index < st.screen_top) scroll_text_down(d);
        if (is_empty(d, st.cursor_index)) st.cursor_index = after_text_before(d, st.cursor_index);
        if (is_spill(d, st.cursor_index)) --st.cursor_index;
    }
    cell_to_screen(d, st.cursor_index);
    show_cursor(d);
}

void move_right(DataArea& d) {
    StoryState& st = d.story;
    const uint16_t s = st.metrics.line_stride;
    take_block_away(d);
    const uint16_t here = st.cursor_index;
    if (first_code_from(d, here) >= uint32_t(here) + s) {  // the end of the story
        show_cursor(d);
        return;
    }
    if (is_empty(d, here)) {
        st.cursor_index = first_code_from(d, here);
    } else {
        ++st.cursor_index;
        if (is_empty(d, st.cursor_index) && is_spill(d, st.cursor_index)) ++st.cursor_index;
    }
    cell_to_screen(d, st.cursor_index);
    if (d.screen.draw_pos.row_offset >= st.metrics.text_limit) scroll_text_up(d);
    show_cursor(d);
}

void move_up(DataArea& d) {
    StoryState& st = d.story;
    const uint16_t s = st.metrics.line_stride;
    if (st.cursor_index < s) return;
    take_block_away(d);
    st.cursor_index = uint16_t(st.cursor_index - s);
    if (is_empty(d, st.cursor_index)) st.cursor_index = after_text_before(d, st.cursor_index);
    // Row -1 is the line above the top row, except its spill cell, which is
    // shown at the start of row 0. From that spill cell a line that is not
    // full lies two rows up, so the text may have to come down twice.
    while (screen_row(d, st.cursor_index) < 0) scroll_text_down(d);
    cell_to_screen(d, st.cursor_index);
    show_cursor(d);
}

void move_down(DataArea& d) {
    StoryState& st = d.story;
    const uint16_t s = st.metrics.line_stride;
    take_block_away(d);
    const uint16_t t = uint16_t(st.cursor_index + s);
    uint16_t found = t;
    if (is_empty(d, t)) {
        const uint16_t first = line_start(d, t);
        found = is_spill(d, t) ? first : after_text_before(d, t);
        if (found <= first) {  // nothing on that line to stand after
            cell_to_screen(d, st.cursor_index);
            show_cursor(d);
            return;
        }
    }
    st.cursor_index = found;
    cell_to_screen(d, st.cursor_index);
    if (d.screen.draw_pos.row_offset >= st.metrics.text_limit) scroll_text_up(d);
    show_cursor(d);
}

void scroll_text_up(DataArea& d) {
    StoryState& st = d.story;
    const LayoutMetrics& lm = st.metrics;
    if (is_big(d)) {
        auto screen = pc::memory::screen(d.m);
        for (uint16_t bank : {uint16_t(0), pc::cga::layout::BANK_BYTES}) {
            std::memmove(&screen[bank], &screen[bank + lm.row_bytes], size_t(lm.scroll_count) * 2);
            std::memset(&screen[bank + lm.scroll_count * 2u], 0, lm.row_bytes);
        }
    } else {
        pc::bios::scroll_up(d.m, 1, text_attribute(d), 0, 0, LAST_TEXT_ROW, LAST_COLUMN);
    }
    st.screen_top = uint16_t(st.screen_top + lm.line_stride);
    d.screen.draw_pos.row_offset = uint16_t(d.screen.draw_pos.row_offset - lm.row_bytes);
    draw_line(d, uint16_t(st.screen_top + lm.bottom_row_cells), lm.last_text_row);
}

void scroll_text_down(DataArea& d) {
    StoryState& st = d.story;
    const LayoutMetrics& lm = st.metrics;
    if (is_big(d)) {
        // Row 0 is not cleared: the new line's letters cover it completely.
        auto screen = pc::memory::screen(d.m);
        for (uint16_t bank : {uint16_t(0), pc::cga::layout::BANK_BYTES})
            std::memmove(&screen[bank + lm.row_bytes], &screen[bank], size_t(lm.scroll_count) * 2);
    } else {
        pc::bios::scroll_down(d.m, 1, text_attribute(d), 0, 0, LAST_TEXT_ROW, LAST_COLUMN);
    }
    st.screen_top = uint16_t(st.screen_top - lm.line_stride);
    d.screen.draw_pos.row_offset = uint16_t(d.screen.draw_pos.row_offset + lm.row_bytes);
    draw_line(d, st.screen_top, 0);
}

}  // namespace kibo
