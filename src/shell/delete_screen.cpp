// DELETE: a title chosen, the question with the title in it, and the
// title's file deleted after a YES, with a pause on the screen that says so.
#include <array>

#include "artwork/pictures.h"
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
    for (uint8_t i = 0; i < n && i < 8; ++i) dashes[1 + i] = TEXTS.menu.msg_underline[1 + i];
    draw_text(d, dashes.data(), at);
}

void draw_delete_confirmation(DataArea& d) {
    const uint8_t n = uint8_t(d.library.current_title.title_length);
    const uint8_t h = uint8_t(n / 2);
    draw_heading(d, TEXTS.menu.msg_delete_choice, DELETE_PICTURE);
    draw_text(d, TEXTS.menu.msg_delete_question, {11, 10});
    draw_text(d, title_text(d), {13, uint8_t(20 - h)});
    draw_underline(d, {14, uint8_t(20 - h)});
    draw_text(d, TEXTS.menu.msg_question_mark, {13, uint8_t(21 + h)});
    draw_text(d, TEXTS.menu.msg_no_choice, {15, 18});
    draw_text(d, TEXTS.menu.msg_yes_choice, {17, 18});
}

void draw_delete_done(DataArea& d) {
    const uint8_t h = uint8_t(d.library.current_title.title_length / 2);
    draw_text(d, title_text(d), {20, uint8_t(16 - h)});
    draw_underline(d, {21, uint8_t(16 - h)});
    draw_text(d, TEXTS.menu.msg_deleted, {20, uint8_t(17 + h)});
}

}  // namespace

Next delete_screen(DataArea& d) {
    clear_screen(d);
    draw_heading(d, TEXTS.menu.msg_delete_choice, DELETE_PICTURE);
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
