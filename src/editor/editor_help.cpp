// SPDX-License-Identifier: GPL-3.0-or-later
// F1 in the editor: the help pages in BIG letters on the graphics screen,
// then the editor's screen as it was, text, cursor and all.
#include "editor/editor_help.h"

#include "drawing/screen.h"
#include "keyboard/keyboard_hook.h"
#include "pc/bios/video.h"
#include "presentation/help_pages.h"
#include "state/colours.h"
#include "state/data_area.h"

namespace kibo {
namespace {

bool is_big(const DataArea& d) { return d.screen.letter_size == LetterSize::BIG; }

// Every text row from screen_top, rows past the story's end as blanks; the
// DrawPos is kept.
void redraw_text_area(DataArea& d) {
    const DrawPos kept = d.screen.draw_pos;
    d.screen.draw_pos = DrawPos{0, 0};
    uint32_t i = d.story.screen_top;
    while (d.screen.draw_pos.row_offset <= d.story.metrics.last_text_row) {
        const uint8_t code = i < STORY_BUFFER_SIZE ? d.story.buffer[i] : EMPTY_CELL;
        draw_char(d, code == EMPTY_CELL ? BLANK : code);
        ++i;
        if (d.screen.draw_pos.column_offset == 0) ++i;  // the spill cell
    }
    d.screen.draw_pos = kept;
}

// The cursor over a text area drawn anew: in BIG the block's saved background
// is still the one under it, so only the block is drawn.
void show_cursor_again(DataArea& d) {
    if (is_big(d)) {
        draw_block_cursor(d);
    } else {
        place_text_cursor(d);
    }
}

}  // namespace

void editor_help(DataArea& d) {
    const LetterSize kept = d.screen.letter_size;
    d.screen.letter_size = LetterSize::BIG;
    pc::bios::set_video_mode(d.m, pc::bios::MODE_GRAPHICS);
    pc::bios::set_colour_palette(d.m, pc::bios::COLOUR_ID_BACKGROUND, HELP_BACKGROUND);
    clear_screen(d);
    show_help_pages(d);
    clear_screen(d);
    d.screen.letter_size = kept;
    if (!is_big(d)) pc::bios::set_video_mode(d.m, pc::bios::MODE_TEXT_40);
    apply_colour_scheme(d);
    redraw_text_area(d);
    show_cursor_again(d);
    wait_key_release(d);
}

}  // namespace kibo
