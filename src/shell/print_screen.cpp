// SPDX-License-Identifier: GPL-3.0-or-later
// PRINT: the letter size and the title chosen, the story laid out in that
// size and printed, and the child's letter size given back.
#include "drawing/screen.h"
#include "editor/engine.h"
#include "editor/redraw_story.h"
#include "editor/story_buffer.h"
#include "library/library_list.h"
#include "library/story_files.h"
#include "library/story_messages.h"
#include "pc/bios/video.h"
#include "print/print_job.h"
#include "shell/menu_screens.h"
#include "shell/picker.h"
#include "shell/shell.h"
#include "state/colours.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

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
    const LoadResult loaded = load_story(d);
    if (loaded != LoadResult::OK) {
        put_letter_size_back(d);
        if (loaded == LoadResult::TOO_BIG) return Next::TOO_BIG;
        show_not_opened(d);
        return Next::MAIN_MENU;
    }
    // A layout that fills the buffer has ended on the menu's graphics screen.
    // The child gets the old letter size back here too: left in the size the
    // story does not fit, every story the child opens next would open in it.
    if (redraw_story(d) == EditResult::FULL) {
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
    draw_heading(d, TEXTS.menu.msg_print_choice, TEXTS.menu.print_picture);
    const auto& sizes = TEXTS.print_screen;
    draw_text(d, sizes.msg_little_choice.text, sizes.msg_little_choice.at);
    const LetterSize kept = d.screen.letter_size;
    d.screen.letter_size = LetterSize::BIG;
    draw_big_text(d, sizes.msg_big_choice.text, sizes.msg_big_choice.at);
    d.screen.letter_size = kept;
    const PickResult size = pick_choice(d, LETTER_SIZE_PICKER, uint8_t(kept));
    if (size == PickResult::CANCELLED) return Next::MAIN_MENU;
    clear_screen(d);
    draw_heading(d, TEXTS.menu.msg_print_choice, TEXTS.menu.print_picture);
    if (choose_title(d) != ListResult::CHOSEN) return Next::MAIN_MENU;
    return print_chosen_story(d, LetterSize(chosen_index(size)));
}

}  // namespace kibo
