// The status line in both styles, the F1 help with the editor screen coming
// back afterwards, and keeping the story when the window is closed.
#include <cstdio>

#include "data/language.h"
#include "editor/editor_loop.h"
#include "editor/story_buffer.h"
#include "library/story_files.h"
#include "pc/bios/video.h"
#include "pc/memory.h"
#include "screen/keyboard_hook.h"
#include "screen/screen.h"
#include "shell/data_area.h"

namespace kibo {
namespace {

constexpr uint8_t STATUS_ROW = 24;
constexpr uint8_t STATUS_COLOUR = 2;  // the block cursor's colour
constexpr uint8_t HELP_BACKGROUND = 1;

bool is_big(const DataArea& d) { return d.screen.letter_size == LetterSize::BIG; }

// The scheme's attribute with its halves swapped and without blinking.
uint8_t status_attribute(uint8_t attribute) { return uint8_t(((attribute << 4) | (attribute >> 4)) & 0x7F); }

void put_little_text(DataArea& d, PString text, uint8_t column, uint8_t attribute) {
    auto screen = pc::memory::screen(d.m);
    for (uint8_t i = 0; i < text[0]; ++i) {
        const size_t at = size_t(STATUS_ROW) * 80 + size_t(column + i) * 2;
        screen[at] = text[1 + i];
        screen[at + 1] = attribute;
    }
}

void put_big_text(DataArea& d, PString text, uint8_t column) {
    for (uint8_t i = 0; i < text[0]; ++i) {
        pc::bios::set_cursor_position(d.m, 0, STATUS_ROW, uint8_t(column + i));
        pc::bios::write_char(d.m, text[1 + i], 0, STATUS_COLOUR, 1);
    }
}

// Every text row from screen_top, rows past the story's end as blanks; the
// DrawPos is kept.
void redraw_text_area(DataArea& d) {
    const DrawPos kept = d.screen.draw_pos;
    d.screen.draw_pos = DrawPos{0, 0};
    uint32_t i = d.story.screen_top;
    while (d.screen.draw_pos.row_offset <= d.story.metrics.last_text_row) {
        const uint8_t code = i < STORY_BUFFER_SIZE ? d.story.buffer[i] : EMPTY_CELL;
        draw_char(d, code == EMPTY_CELL ? uint8_t(' ') : code);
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

void draw_status_line(DataArea& d) {
    const bool on = d.story.insert_mode;
    const PString indicator = on ? TEXTS.msg_insert_on : TEXTS.msg_insert_off;
    const PString label = d.story.page_label.data();
    if (is_big(d)) {
        put_big_text(d, indicator, TEXTS.insert_column_big);
        put_big_text(d, label, 0);
        return;
    }
    const uint8_t attribute = SCHEME_ATTRIBUTES[d.screen.colour_scheme & 3];
    const uint8_t status = status_attribute(attribute);
    put_little_text(d, indicator, TEXTS.insert_column_little, on ? status : attribute);
    put_little_text(d, label, 0, status);
}

void editor_help(DataArea& d) {
    const LetterSize kept = d.screen.letter_size;
    d.screen.letter_size = LetterSize::BIG;
    pc::bios::set_video_mode(d.m, 4);
    pc::bios::set_colour_palette(d.m, 0, HELP_BACKGROUND);
    clear_screen(d);
    // The help pages come with the presentation screens; until then F1 shows
    // the cleared help screen and comes straight back.
    clear_screen(d);
    d.screen.letter_size = kept;
    if (!is_big(d)) pc::bios::set_video_mode(d.m, 1);
    apply_colour_scheme(d);
    redraw_text_area(d);
    show_cursor_again(d);
    wait_key_release(d);
}

void editor_close(DataArea& d) {
    if (!d.story.editor_open) return;
    // Nobody is left to read a message on the screen: the reason goes to
    // standard error, and the old file stays as it was.
    if (save_story(d) != SAVE_OK) std::fprintf(stderr, "kibo: the story was not saved: %s\n", last_save_error(d));
    clear_story(d);
    d.story.editor_open = false;
}

}  // namespace kibo
