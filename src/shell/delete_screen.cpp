// SPDX-License-Identifier: GPL-3.0-or-later
// DELETE: a title chosen, the question with the title in it, and the
// title's file deleted after a YES, with a pause on the screen that says so.
#include <array>

#include "clock/clock.h"
#include "drawing/screen.h"
#include "library/library_list.h"
#include "library/story_files.h"
#include "shell/menu_screens.h"
#include "shell/picker.h"
#include "shell/shell.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

// The title as a PString of its own length, through the draw-length byte.
PString title_text(DataArea& d) {
    StoryTitle& title = d.library.current_title;
    title.draw_length = uint8_t(title.title_length);
    return &title.draw_length;
}

// A row of as many dashes as the title has letters.
void draw_underline(DataArea& d, CellPos at) {
    std::array<uint8_t, 1 + 8> dashes{};
    const uint8_t n = uint8_t(d.library.current_title.title_length);
    dashes[0] = n;
    for (uint8_t i = 0; i < n && i < 8; ++i) dashes[1 + i] = TEXTS.delete_screen.msg_underline[1 + i];
    draw_text(d, dashes.data(), at);
}

// The title centred on the column of `at`, dashes under it, and `after` right
// behind it, as far right of the next column as the title starts left of `at`.
void draw_centred_title(DataArea& d, CellPos at, PString after) {
    const uint8_t h = uint8_t(d.library.current_title.title_length / 2);
    draw_text(d, title_text(d), {at.row, uint8_t(at.column - h)});
    draw_underline(d, {uint8_t(at.row + 1), uint8_t(at.column - h)});
    draw_text(d, after, {at.row, uint8_t(at.column + 1 + h)});
}

void draw_delete_confirmation(DataArea& d) {
    const auto& screen = TEXTS.delete_screen;
    draw_heading(d, TEXTS.menu.msg_delete_choice, TEXTS.menu.delete_picture);
    draw_text(d, screen.msg_delete_question.text, screen.msg_delete_question.at);
    draw_centred_title(d, screen.title_at, screen.msg_question_mark);
    draw_text(d, screen.msg_no_choice.text, screen.msg_no_choice.at);
    draw_text(d, screen.msg_yes_choice.text, screen.msg_yes_choice.at);
}

void draw_delete_done(DataArea& d) {
    draw_centred_title(d, TEXTS.delete_screen.deleted_title_at, TEXTS.delete_screen.msg_deleted);
}

}  // namespace

Next delete_screen(DataArea& d) {
    clear_screen(d);
    draw_heading(d, TEXTS.menu.msg_delete_choice, TEXTS.menu.delete_picture);
    if (choose_title(d) != ListResult::CHOSEN) return Next::MAIN_MENU;
    clear_screen(d);
    draw_delete_confirmation(d);
    if (chosen_index(pick_choice(d, NO_YES_PICKER, 0)) != 1) return Next::MAIN_MENU;  // NO or Esc
    delete_story(d);
    draw_delete_done(d);
    wait_ticks(d, DELETED_PAUSE_TICKS);
    d.library.current_title.title_length = 0;
    return Next::MAIN_MENU;
}

}  // namespace kibo
