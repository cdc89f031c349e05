// SPDX-License-Identifier: GPL-3.0-or-later
// The editor loop: the screen of the current letter size, the key table, the
// page window, and leaving with Esc.
#include "editor/editor_loop.h"

#include "drawing/screen.h"
#include "editor/cursor.h"
#include "editor/editor_help.h"
#include "editor/engine.h"
#include "editor/keep_story.h"
#include "editor/redraw_story.h"
#include "editor/status_line.h"
#include "editor/story_buffer.h"
#include "keyboard/keys.h"
#include "library/story_messages.h"
#include "pc/bios/keyboard.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

constexpr uint8_t FIRST_TYPED_CODE = BLANK;

bool is_big(const DataArea& d) { return d.screen.letter_size == LetterSize::BIG; }

uint16_t page_cells(const DataArea& d) { return uint16_t(PAGE_LINES * d.story.metrics.line_stride); }

// The page number goes into the last two places of the label, a blank for a
// tens digit of 0.
void set_page_number(DataArea& d, uint16_t page) {
    auto& label = d.story.page_label;
    const uint8_t n = label[0];
    label[n - 1] = page / 10 == 0 ? BLANK : uint8_t('0' + page / 10 % 10);
    label[n] = uint8_t('0' + page % 10);
}

// Start steps 3 to 5: page 1, the status line, the story laid out and drawn.
EditResult restart_screen(DataArea& d) {
    const PString page = TEXTS.status_line.msg_page;
    for (uint8_t i = 0; i <= page[0]; ++i) d.story.page_label[i] = page[i];
    set_page_number(d, 1);
    draw_status_line(d);
    if (redraw_story(d) == EditResult::FULL) return EditResult::FULL;
    d.story.page_start = 0;
    d.story.page_end = page_cells(d);
    return EditResult::DONE;
}

// After an edit the cursor is normally at most on the row just below the text
// area. A word wrapped with marks inside it (text that stood behind a mark,
// moved on by a letter typed over a mark in a spill cell) carries the cursor
// further down, a line for each mark, so the text scrolls until it is shown.
void scroll_to_cursor(DataArea& d) {
    while (d.screen.draw_pos.row_offset >= d.story.metrics.text_limit) scroll_text_up(d);
}

void type_steps(DataArea& d, uint8_t code, KeyOutcome& outcome) {
    if (is_big(d)) erase_block_cursor(d);
    if (type_character(d, code) == EditResult::FULL) {
        outcome = KeyOutcome::FULL;
        return;
    }
    scroll_to_cursor(d);
    show_cursor(d);
}

void del_steps(DataArea& d, KeyOutcome& outcome) {
    if (is_big(d)) erase_block_cursor(d);
    // The engine leaves the cursor in front of the code that followed the
    // deleted one: the same cell unless the layout moved that code on.
    if (delete_character(d) == EditResult::FULL) {
        outcome = KeyOutcome::FULL;
        return;
    }
    cell_to_screen(d, d.story.cursor_index);
    scroll_to_cursor(d);
    show_cursor(d);
}

KeyOutcome leave_with_esc(DataArea& d) {
    if (const char* reason = save_open_story(d)) {
        // The story stays on the screen and in the buffer, so the child can
        // try again or go on writing. The message covers the status row only.
        // A second Esc right away leaves all the same, after a recovery copy:
        // a story that cannot be saved must not trap the child.
        report_story_fault("the story was not saved", reason);
        if (show_not_saved(d).character != KEY_ESC) {
            draw_status_line(d);
            return KeyOutcome::STAY;
        }
        keep_recovery_copy(d, reason);
    }
    clear_story(d);
    return_to_menu_screen(d);
    d.story.editor_open = false;
    return KeyOutcome::LEAVE;
}

// A key without a character code; those not in the key table are ignored.
KeyOutcome extended_key(DataArea& d, uint8_t scan) {
    KeyOutcome outcome = KeyOutcome::STAY;
    switch (scan) {
    case pc::scan::INS:
        d.story.insert_mode = !d.story.insert_mode;
        draw_status_line(d);
        break;
    case pc::scan::DEL:
        del_steps(d, outcome);
        break;
    case pc::scan::F1:
        editor_help(d);
        draw_status_line(d);
        break;
    case pc::scan::F2:
        d.screen.colour_scheme = uint8_t((d.screen.colour_scheme + 1) % 4);
        apply_colour_scheme(d);
        draw_status_line(d);
        break;
    case pc::scan::F3:
        if (switch_letter_size(d) == EditResult::FULL) return KeyOutcome::FULL;
        apply_colour_scheme(d);
        if (restart_screen(d) == EditResult::FULL) return KeyOutcome::FULL;
        break;
    case pc::scan::LEFT:
        move_left(d);
        break;
    case pc::scan::RIGHT:
        move_right(d);
        break;
    case pc::scan::UP:
        move_up(d);
        break;
    case pc::scan::DOWN:
        move_down(d);
        break;
    default:
        break;
    }
    return outcome;
}

}  // namespace

EditResult editor_start(DataArea& d) {
    clear_screen(d);
    set_up_letter_size_screen(d);
    // The menu's mode 4 has the mode's own palette: the editor opens in the
    // whole scheme, palette included, not only its background.
    apply_colour_scheme(d);
    return restart_screen(d);
}

void page_check(DataArea& d) {
    StoryState& st = d.story;
    const uint16_t cells = page_cells(d);
    if (st.cursor_index < st.page_start) {
        st.page_start = uint16_t(st.page_start - cells);
        st.page_end = uint16_t(st.page_end - cells);
    } else if (st.cursor_index >= st.page_end) {
        st.page_start = uint16_t(st.page_start + cells);
        st.page_end = uint16_t(st.page_end + cells);
    } else {
        return;
    }
    set_page_number(d, uint16_t(st.page_start / cells + 1));
    draw_status_line(d);
}

KeyOutcome editor_key(DataArea& d, pc::KeyCode key) {
    KeyOutcome outcome = KeyOutcome::STAY;
    const uint8_t ch = key.character;
    if (is_extended(key)) {
        outcome = extended_key(d, key.scan);
    } else if (ch >= FIRST_TYPED_CODE && ch <= TEXTS.rules.last_typed_code) {
        type_steps(d, ch, outcome);
    } else if (ch == KEY_ENTER) {
        type_steps(d, PARAGRAPH_END, outcome);
    } else if (ch == KEY_ESC) {
        outcome = leave_with_esc(d);
    } else if (ch == KEY_BACKSPACE && d.story.cursor_index != 0) {
        move_left(d);
        del_steps(d, outcome);
    }
    return outcome;
}

Next editor_loop(DataArea& d) {
    d.story.editor_open = true;
    d.story.story_changed = false;
    if (editor_start(d) == EditResult::FULL) return Next::TOO_BIG;
    for (;;) {
        page_check(d);
        switch (editor_key(d, pc::bios::read_key(d.m))) {
        case KeyOutcome::STAY:
            break;
        case KeyOutcome::LEAVE:
            return Next::MAIN_MENU;
        case KeyOutcome::FULL:
            return Next::TOO_BIG;
        }
    }
}

}  // namespace kibo
