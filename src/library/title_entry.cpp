// SPDX-License-Identifier: GPL-3.0-or-later
// Title entry: the screen that asks for a new story's title, and its field of
// eight big-letter cells. The field shows what was typed; the title keeps the
// file-name form (upper case, '_' for a blank).
#include "library/title_entry.h"

#include <algorithm>

#include "drawing/screen.h"
#include "keyboard/keys.h"
#include "pc/bios/keyboard.h"
#include "sound/speaker.h"
#include "state/big_font.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

// The field's first cell, in both builds: the Spanish label, one underscore
// shorter, ends under the field's first letter.
constexpr CellPos TITLE_FIELD_AT{14, 20};

constexpr uint8_t BLANK_MARK = '_';

// The character a key stores in the title, or 0 for a key the field ignores.
uint8_t title_character(uint8_t code) {
    if (code == KEY_SPACE) return BLANK_MARK;
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return code;
    if (code >= 'a' && code <= 'z') return uint8_t(code - 'a' + 'A');
    return 0;
}

void move_cursor_left(DataArea& d) {
    d.screen.draw_pos.column_offset = uint16_t(d.screen.draw_pos.column_offset - BIG_GLYPH_ROW_BYTES);
}

void show_cursor(DataArea& d) {
    save_block_background(d);
    draw_block_cursor(d);
}

// Left arrow: the last letter goes and its underscore comes back.
void take_back_letter(DataArea& d) {
    StoryTitle& title = d.library.current_title;
    if (title.title_length == 0) {
        beep(d);
        return;
    }
    erase_block_cursor(d);
    move_cursor_left(d);
    draw_char(d, BLANK_MARK);
    --title.title_length;
    title.title_chars[title.title_length] = 0;
    move_cursor_left(d);
    show_cursor(d);
}

void store_letter(DataArea& d, uint8_t typed, uint8_t stored) {
    StoryTitle& title = d.library.current_title;
    if (title.title_length >= MAX_TITLE_LENGTH) {
        beep(d);
        return;
    }
    title.title_chars[title.title_length] = stored;
    ++title.title_length;
    erase_block_cursor(d);
    draw_char(d, typed);
    show_cursor(d);
}

bool only_blanks(const StoryTitle& title) {
    const auto first = title.title_chars.begin();
    return std::all_of(first, first + title.title_length, [](uint8_t c) { return c == BLANK_MARK; });
}

}  // namespace

TitleResult edit_title_field(DataArea& d, CellPos field) {
    StoryTitle& title = d.library.current_title;
    const DrawPos kept = d.screen.draw_pos;
    d.screen.draw_pos = cell_draw_pos(field);
    title.title_length = 0;
    show_cursor(d);
    TitleResult result = TitleResult::DONE;
    for (;;) {
        const pc::KeyCode key = pc::bios::read_key(d.m);
        if (key.character == KEY_ESC) {
            title.title_length = 0;
            result = TitleResult::CANCELLED;
            break;
        }
        if (key.character == KEY_ENTER) break;
        if (is_scan(key, pc::scan::LEFT)) {
            take_back_letter(d);
            continue;
        }
        const uint8_t stored = title_character(key.character);
        if (stored != 0) store_letter(d, key.character, stored);
    }
    d.screen.draw_pos = kept;
    return result;
}

TitleResult enter_title(DataArea& d) {
    const auto& texts = TEXTS.title_entry;
    draw_text(d, texts.msg_title_enter.text, texts.msg_title_enter.at);
    const LetterSize kept_size = d.screen.letter_size;
    d.screen.letter_size = LetterSize::BIG;
    draw_big_text(d, texts.msg_title_label.text, texts.msg_title_label.at);
    StoryTitle& title = d.library.current_title;
    title.title_chars.fill(0);
    const TitleResult result = edit_title_field(d, TITLE_FIELD_AT);
    if (title.title_length != 0 && only_blanks(title)) title.title_length = 0;
    d.screen.letter_size = kept_size;
    clear_screen(d);
    return result;
}

}  // namespace kibo
