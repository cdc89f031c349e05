// SPDX-License-Identifier: GPL-3.0-or-later
// The story buffer: the screen place of a cell, the two ways back to run
// form, and the letter-size switch of F3 and PRINT.
#include "editor/story_buffer.h"

#include "drawing/screen.h"
#include "editor/cells.h"
#include "editor/redraw_story.h"
#include "pc/bios/video.h"
#include "state/data_area.h"

namespace kibo {

void cell_to_screen(DataArea& d, uint16_t index) {
    const LayoutMetrics& lm = d.story.metrics;
    // Up can leave the cursor on the spill cell of the line above the top row,
    // which shows at the first place of row 0; with unsigned arithmetic the
    // distance would wrap round to some far row.
    if (index < d.story.screen_top) {
        d.screen.draw_pos = DrawPos{0, 0};
        return;
    }
    const uint16_t distance = uint16_t(index - d.story.screen_top);
    uint16_t row = uint16_t(distance / lm.line_stride);
    uint16_t column = uint16_t(distance % lm.line_stride);
    if (column == lm.line_columns) {
        row = uint16_t(row + 1);
        column = 0;
    }
    d.screen.draw_pos = DrawPos{uint16_t(row * lm.row_bytes), uint16_t(column * lm.cell_bytes)};
}

void compact_story(DataArea& d) {
    auto& buf = d.story.buffer;
    const uint16_t s = d.story.metrics.line_stride;
    uint16_t w = first_empty_from(d, 0);
    uint16_t r = w;
    for (;;) {
        const uint16_t next = first_code_from(d, r);
        if (next >= STORY_BUFFER_SIZE || uint16_t(next - r) >= s) return;  // the story ends at r
        uint16_t from = next;
        while (from < STORY_BUFFER_SIZE && buf[from] != EMPTY_CELL) {
            buf[w++] = buf[from];
            buf[from++] = EMPTY_CELL;
        }
        r = from;
    }
}

void gather_story(DataArea& d) {
    auto& buf = d.story.buffer;
    uint16_t w = 0;
    for (uint16_t i = 0; i < STORY_BUFFER_SIZE; ++i) {
        if (buf[i] == EMPTY_CELL) continue;
        const uint8_t code = buf[i];
        buf[i] = EMPTY_CELL;
        buf[w++] = code;
    }
}

void set_letter_size(DataArea& d, LetterSize size) {
    d.screen.letter_size = size;
    d.story.metrics = size == LetterSize::BIG ? BIG_METRICS : LITTLE_METRICS;
}

EditResult switch_letter_size(DataArea& d) {
    compact_story(d);
    set_letter_size(d, d.screen.letter_size == LetterSize::BIG ? LetterSize::LITTLE : LetterSize::BIG);
    // The new size's screen mode: from text mode 1 the graphics mode comes back.
    if (d.screen.letter_size == LetterSize::BIG) pc::bios::set_video_mode(d.m, pc::bios::MODE_GRAPHICS);
    set_up_letter_size_screen(d);
    // A layout that fills the buffer here is the switch's: the editor then
    // goes back to the size the story fits in (keep_filled_story).
    d.engine.switching_size = true;
    const EditResult result = redraw_story(d);
    d.engine.switching_size = false;
    return result;
}

}  // namespace kibo
