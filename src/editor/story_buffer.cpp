// The story buffer: clearing, the screen place of a cell, the two ways back to
// run form, and the letter-size switch of F3 and PRINT.
#include "editor/story_buffer.h"

#include "editor/cells.h"
#include "editor/cursor.h"
#include "pc/bios/video.h"
#include "screen/screen.h"
#include "shell/data_area.h"

namespace kibo {

void clear_story(DataArea& d) { d.story.buffer.fill(EMPTY_CELL); }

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

namespace {

// BIOS mode, colours and, in text mode, the cells of the new letter size.
void set_up_screen(DataArea& d) {
    const uint8_t scheme = d.screen.colour_scheme & 3;
    if (d.screen.letter_size == LetterSize::BIG) {
        pc::bios::set_video_mode(d.m, 4);
        pc::bios::set_colour_palette(d.m, 0, SCHEME_GRAPHICS[scheme].background);
    } else {
        const uint8_t attribute = SCHEME_ATTRIBUTES[scheme];
        pc::bios::set_video_mode(d.m, 1);
        pc::bios::write_char_attr(d.m, ' ', 0, attribute, 1000);
        pc::bios::set_colour_palette(d.m, 0, uint8_t(attribute >> 4));
    }
}

}  // namespace

uint8_t switch_letter_size(DataArea& d) {
    compact_story(d);
    if (d.screen.letter_size == LetterSize::BIG) {
        d.screen.letter_size = LetterSize::LITTLE;
        d.story.metrics = LITTLE_METRICS;
    } else {
        d.screen.letter_size = LetterSize::BIG;
        d.story.metrics = BIG_METRICS;
    }
    set_up_screen(d);
    return redraw_story(d);
}

}  // namespace kibo
