// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen's fixed items, the letter parade with its tune, the pause,
// the wipe, and the ending on a key.
#include "presentation/title_screen.h"

#include "artwork/pictures.h"
#include "artwork/title_parade.h"
#include "clock/clock.h"
#include "drawing/pictures.h"
#include "drawing/screen.h"
#include "keyboard/keyboard_hook.h"
#include "pc/bios/keyboard.h"
#include "pc/cga/screen_layout.h"
#include "sound/speaker.h"
#include "state/big_font.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

constexpr CellPos MENU_PICTURE_AT{4, 8};
constexpr CellPos WRITE_PICTURE_AT{13, 30};
constexpr uint8_t FIRST_PARADE_LETTER = 'A';

// Drawing a letter moves the DrawPos on by one big letter, and the parade
// steps back by that much: no letter may stand in the last big-letter column,
// where the DrawPos would wrap to the next row instead.
constexpr bool parade_stays_in_its_rows() {
    for (CellPos at : PARADE_POSITIONS)
        if (unsigned(cell_draw_pos(at).column_offset + BIG_GLYPH_ROW_BYTES) >= pc::cga::layout::BYTES_PER_SCAN_LINE)
            return false;
    return true;
}
static_assert(parade_stays_in_its_rows());

void draw_fixed_items(DataArea& d) {
    const auto& texts = TEXTS.title_screen;
    draw_picture(d, MENU_PICTURE, MENU_PICTURE_AT);
    draw_picture(d, WRITE_PICTURE, WRITE_PICTURE_AT);
    draw_picture(d, CREDIT_SYMBOL_PICTURE, texts.credit_symbol_at);
    draw_text(d, texts.msg_credit.text, texts.msg_credit.at);
    for (const PlacedText& line : texts.prompt_lines) draw_text(d, line.text, line.at);
    for (const PlacedText& line : texts.title_lines) draw_big_text(d, line.text, line.at);
}

// The bar moves from the last letter to the next one, which is drawn above it.
// The saved background goes back first: before the very first letter that is
// background put back near the top-left corner, where nothing is drawn.
void show_next_letter(DataArea& d) {
    TitleState& title = d.title;
    erase_block_cursor(d);
    d.screen.draw_pos = cell_draw_pos(PARADE_POSITIONS[title.parade_index]);
    ++title.parade_index;
    save_block_background(d);
    draw_char(d, title.parade_letter);
    ++title.parade_letter;
    d.screen.draw_pos.column_offset = uint16_t(d.screen.draw_pos.column_offset - BIG_GLYPH_ROW_BYTES);
    draw_block_cursor(d);
}

// True when a key came during the note. Every way out of a note turns the
// speaker off; a key in the gap after it waits in the buffer for the next test.
bool play_note(DataArea& d, const TuneNote& note) {
    if (note.advance != 0) show_next_letter(d);
    start_tone(d, note.divisor);
    const bool key = wait_ticks_or_key(d, note.length_ticks);
    stop_tone(d);
    if (key) return true;
    wait_ticks(d, NOTE_GAP_TICKS);
    return false;
}

// One cycle of the tune from its first note; true when a key ended it.
bool play_parade(DataArea& d) {
    TitleState& title = d.title;
    title.parade_index = 0;
    title.parade_letter = FIRST_PARADE_LETTER;
    for (title.tune_position = 0; TITLE_TUNE[title.tune_position].advance != TUNE_END; ++title.tune_position)
        if (play_note(d, TITLE_TUNE[title.tune_position])) return true;
    return false;
}

// A blank big letter at every place also covers the bar under the last one.
void wipe_parade(DataArea& d) {
    for (CellPos at : PARADE_POSITIONS) {
        d.screen.draw_pos = cell_draw_pos(at);
        draw_char(d, BLANK);
    }
}

// The key is taken without looking at it, and must be let go before the menu
// can see a key.
void end_title(DataArea& d) {
    d.screen.draw_pos = DrawPos{0, 0};
    pc::bios::read_key(d.m);
    clear_screen(d);
    wait_key_release(d);
}

}  // namespace

void show_title_screen(DataArea& d) {
    draw_fixed_items(d);
    while (!play_parade(d) && !wait_ticks_or_key(d, TUNE_PAUSE_TICKS)) wipe_parade(d);
    end_title(d);
}

}  // namespace kibo
