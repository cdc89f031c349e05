// PRINT with its letter size and title, the story laid out in that size and
// printed, and DELETE with its confirmation and pause.
#include <array>

#include "artwork/pictures.h"
#include "editor/cursor.h"
#include "editor/engine.h"
#include "editor/story_buffer.h"
#include "clock/clock.h"
#include "library/library_list.h"
#include "library/story_files.h"
#include "pc/bios/video.h"
#include "print/print_job.h"
#include "drawing/screen.h"
#include "shell/menu_screens.h"
#include "shell/picker.h"
#include "shell/shell.h"
#include "state/colours.h"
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

// The screen the story stands on while it prints: in LITTLE letters white on
// blue whatever the colour scheme; in BIG letters the graphics screen as it is.
void set_up_print_screen(DataArea& d) {
    clear_screen(d);
    if (d.screen.letter_size != LetterSize::LITTLE) return;
    set_up_text_screen(d, pc::bios::MODE_TEXT_40, LITTLE_PRINT_ATTRIBUTE, LITTLE_PRINT_BORDER);
}

// The letter size the child had, and a graphics screen for the menu: from
// LITTLE letters on MENU_BACKGROUND; a switch back to BIG has already set the
// graphics mode on the colour scheme's background, which the menu keeps.
// The story is cleared first: it has been printed (or could not be), and
// laid out again in the other size it could only fill the buffer for nothing.
void put_letter_size_back(DataArea& d) {
    if (d.shell.print_size_switched) {
        clear_story(d);
        switch_letter_size(d);  // an empty story cannot fill the buffer
    }
    if (d.screen.letter_size == LetterSize::LITTLE) return_to_menu_screen(d);
}

// PRINT once the size and the title are chosen: the size switch there and
// back, the load, the layout and the job.
Next print_chosen_story(DataArea& d, LetterSize size) {
    // The library list has left the story buffer empty, so this switch lays
    // out nothing.
    d.shell.print_size_switched = size != d.screen.letter_size;
    if (d.shell.print_size_switched) switch_letter_size(d);
    set_up_print_screen(d);
    const uint8_t loaded = load_story(d);
    if (loaded != LOAD_OK) {
        put_letter_size_back(d);
        if (loaded == LOAD_TOO_BIG) return Next::TOO_BIG;
        show_not_opened(d);
        return Next::MAIN_MENU;
    }
    // A layout that fills the buffer has ended on the menu's graphics screen.
    // The child gets the old letter size back here too: left in the size the
    // story does not fit, every story the child opens next would open in it.
    if (redraw_story(d) == EDIT_FULL) {
        put_letter_size_back(d);
        return Next::TOO_BIG;
    }
    print_story(d, d.story.metrics.line_stride, d.story.buffer, d.screen.big_font);
    put_letter_size_back(d);
    return Next::MAIN_MENU;
}

}  // namespace

Next print_screen(DataArea& d) {
    clear_screen(d);
    draw_heading(d, TEXTS.menu.msg_print_choice, PRINT_PICTURE);
    draw_text(d, TEXTS.menu.msg_little_choice, {10, 17});
    const LetterSize kept = d.screen.letter_size;
    d.screen.letter_size = LetterSize::BIG;
    draw_big_text(d, TEXTS.menu.msg_big_choice, {13, 17});
    d.screen.letter_size = kept;
    const uint8_t size = pick_choice(d, LETTER_SIZE_PICKER, kept == LetterSize::BIG ? 1 : 0);
    if (size == PICK_CANCELLED) return Next::MAIN_MENU;
    clear_screen(d);
    draw_heading(d, TEXTS.menu.msg_print_choice, PRINT_PICTURE);
    if (choose_title(d) != LIST_CHOSEN) return Next::MAIN_MENU;
    return print_chosen_story(d, size == 1 ? LetterSize::BIG : LetterSize::LITTLE);
}

Next delete_screen(DataArea& d) {
    clear_screen(d);
    draw_heading(d, TEXTS.menu.msg_delete_choice, DELETE_PICTURE);
    if (choose_title(d) != LIST_CHOSEN) return Next::MAIN_MENU;
    clear_screen(d);
    draw_delete_confirmation(d);
    if (pick_choice(d, NO_YES_PICKER, 0) != 1) return Next::MAIN_MENU;
    delete_story(d);
    draw_delete_done(d);
    wait_ticks(d, DELETED_PAUSE_TICKS);
    d.library.current_title.title_length = 0;
    return Next::MAIN_MENU;
}

}  // namespace kibo
