// SPDX-License-Identifier: GPL-3.0-or-later
// The library list: the titles of the story files in the order DOS finds
// them, a window of six rows that scrolls and wraps, and a marker that starts
// on the current title.
#include "library/library_list.h"

#include <algorithm>

#include "keyboard/keyboard_hook.h"
#include "keyboard/keys.h"
#include "library/story_files.h"
#include "pc/bios/keyboard.h"
#include "pc/memory.h"
#include "drawing/screen.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

constexpr uint8_t FIRST_ROW = 8;
constexpr uint8_t ROW_STEP = 2;
constexpr uint8_t ENTRY_COLUMN = 17;
constexpr uint16_t NAME_START = 3;  // after the length byte, '-' and a blank

uint8_t* entry(DataArea& d, int index) { return &d.story.buffer[size_t(index) * TITLE_ENTRY_SIZE]; }
uint8_t* entry_name(DataArea& d, int index) { return entry(d, index) + NAME_START; }

// The entry of the file the last search found: its base name, up to the
// full stop (or the name's end), padded with blanks.
void build_entry(DataArea& d, int index) {
    uint8_t* e = entry(d, index);
    e[0] = TITLE_ENTRY_LENGTH;
    e[1] = '-';
    e[2] = BLANK;
    bool ended = false;
    for (uint16_t i = 0; i < MAX_TITLE_LENGTH; ++i) {
        const uint8_t c = pc::memory::read_byte(d.m, pc::far_add(d.library.found_name, i));
        ended = ended || c == '.' || c == 0;
        e[NAME_START + i] = ended ? BLANK : c;
    }
}

// Collects at most TITLE_LIST_CAPACITY titles; a larger directory gives its
// first ones in DOS's order and the rest stay out of the list.
uint16_t collect_titles(DataArea& d) {
    clear_story(d);
    uint16_t count = 0;
    if (!find_story_file(d, 0)) return 0;
    do {
        build_entry(d, count);
        ++count;
    } while (count < TITLE_LIST_CAPACITY && find_story_file(d, uint8_t(count)));
    return count;
}

bool entry_matches(DataArea& d, int index) {
    const StoryTitle& title = d.library.current_title;
    const uint16_t length = std::min(title.title_length, MAX_TITLE_LENGTH);
    const uint8_t* name = entry_name(d, index);
    if (!std::equal(title.title_chars.begin(), title.title_chars.begin() + length, name)) return false;
    return length == MAX_TITLE_LENGTH || name[length] == BLANK;
}

// The first selection: the current title where it has an entry, on its own
// row among the first six, on the last visible row further down.
void select_first(DataArea& d) {
    LibraryState& s = d.library;
    s.selected_index = s.marker_row = s.top_index = 0;
    s.bottom_index = s.window_span;
    if (s.current_title.title_length == 0) return;
    for (int i = 0; i <= s.last_index; ++i) {
        if (!entry_matches(d, i)) continue;
        s.selected_index = int8_t(i);
        s.marker_row = int8_t(std::min(i, int(s.window_span)));
        s.top_index = int8_t(i - s.marker_row);
        s.bottom_index = int8_t(s.top_index + s.window_span);
        return;
    }
}

void draw_marker(DataArea& d) {
    d.screen.draw_pos = LIST_MARKER_POSITIONS[size_t(d.library.marker_row)];
    save_block_background(d);
    draw_block_cursor(d);
}

void draw_rows(DataArea& d) {
    for (int k = 0; k <= d.library.window_span; ++k)
        draw_text(d, entry(d, d.library.top_index + k), {uint8_t(FIRST_ROW + ROW_STEP * k), ENTRY_COLUMN});
}

void redraw_all_rows(DataArea& d) {
    erase_block_cursor(d);
    draw_rows(d);
    draw_marker(d);
}

void move_marker(DataArea& d, int8_t step) {
    erase_block_cursor(d);
    d.library.marker_row = int8_t(d.library.marker_row + step);
    draw_marker(d);
}

// The wrap tests come before the step, so an index never leaves its byte
// even with a full list of 128.
void next_title(DataArea& d) {
    LibraryState& s = d.library;
    if (s.selected_index == s.last_index) {
        s.selected_index = s.top_index = s.marker_row = 0;
        s.bottom_index = s.window_span;
        redraw_all_rows(d);
    } else if (++s.selected_index > s.bottom_index) {
        s.bottom_index = s.selected_index;
        s.top_index = int8_t(s.selected_index - s.window_span);
        redraw_all_rows(d);
    } else {
        move_marker(d, 1);
    }
}

void previous_title(DataArea& d) {
    LibraryState& s = d.library;
    if (s.selected_index == 0) {
        s.selected_index = s.bottom_index = s.last_index;
        s.top_index = int8_t(s.last_index - s.window_span);
        s.marker_row = s.window_span;
        redraw_all_rows(d);
    } else if (--s.selected_index < s.top_index) {
        s.top_index = s.selected_index;
        s.bottom_index = int8_t(s.selected_index + s.window_span);
        redraw_all_rows(d);
    } else {
        move_marker(d, -1);
    }
}

void take_selected_title(DataArea& d) {
    StoryTitle& title = d.library.current_title;
    const uint8_t* name = entry_name(d, d.library.selected_index);
    uint16_t n = 0;
    while (n < MAX_TITLE_LENGTH && name[n] != BLANK) {
        title.title_chars[n] = name[n];
        ++n;
    }
    title.title_length = n;
    clear_story(d);
}

ListResult no_titles(DataArea& d) {
    const auto& texts = TEXTS.list;
    draw_text(d, texts.msg_no_titles.text, texts.msg_no_titles.at);
    draw_text(d, texts.msg_no_titles_key.text, texts.msg_no_titles_key.at);
    draw_text(d, texts.msg_blanks, texts.msg_choose_title.at);
    draw_text(d, texts.msg_blanks, texts.msg_list_enter.at);
    wait_any_key(d);
    return ListResult::NONE;
}

ListResult run_list(DataArea& d) {
    for (;;) {
        const pc::KeyCode key = pc::bios::read_key(d.m);
        if (key.character == KEY_ENTER) {
            take_selected_title(d);
            return ListResult::CHOSEN;
        }
        if (key.character == KEY_ESC) return ListResult::NONE;
        if (key.character == KEY_SPACE || is_scan(key, pc::scan::DOWN)) {
            next_title(d);
        } else if (is_scan(key, pc::scan::UP)) {
            previous_title(d);
        }
    }
}

}  // namespace

ListResult choose_title(DataArea& d) {
    const auto& texts = TEXTS.list;
    draw_text(d, texts.msg_choose_title.text, texts.msg_choose_title.at);
    draw_text(d, texts.msg_list_enter.text, texts.msg_list_enter.at);
    const uint16_t count = collect_titles(d);
    if (count == 0) return no_titles(d);
    wait_key_release(d);
    LibraryState& s = d.library;
    s.last_index = int8_t(count - 1);
    s.window_span = std::min(s.last_index, int8_t(LIST_WINDOW_ROWS - 1));
    select_first(d);
    const DrawPos kept = d.screen.draw_pos;
    draw_rows(d);
    draw_marker(d);
    const ListResult result = run_list(d);
    d.screen.draw_pos = kept;
    return result;
}

}  // namespace kibo
