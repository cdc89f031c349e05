// SPDX-License-Identifier: GPL-3.0-or-later
// WRITE and the ways from the main menu into the editor: NEW with its title
// entry (refused when the library is full), OLD and LIBRARY with the list of
// titles; the chosen story is loaded and the editor opened on it.
#include <cstdio>
#include <utility>

#include "drawing/pictures.h"
#include "drawing/screen.h"
#include "editor/editor_loop.h"
#include "keyboard/keyboard_hook.h"
#include "library/library_list.h"
#include "library/story_files.h"
#include "library/story_messages.h"
#include "library/title_entry.h"
#include "shell/menu_screens.h"
#include "shell/picker.h"
#include "shell/shell.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

// After a title has been chosen or entered: load it and open the editor.
Next open_story(DataArea& d) {
    const LoadResult loaded = load_story(d);
    if (loaded == LoadResult::TOO_BIG) return Next::TOO_BIG;
    if (loaded == LoadResult::UNREADABLE) {
        show_not_opened(d);
        return Next::MAIN_MENU;
    }
    wait_key_release(d);
    return editor_loop(d);
}

}  // namespace

bool has_title(const DataArea& d) { return d.library.current_title.title_length != 0; }

Next write_screen(DataArea& d) {
    clear_screen(d);
    // Each label after its picture, so that its dash stays whole.
    const auto& screen = TEXTS.write_screen;
    const std::pair<PlacedPicture, PlacedText> items[] = {{screen.write_picture, screen.msg_write_heading},
                                                          {screen.new_picture, screen.msg_new_choice},
                                                          {screen.old_picture, screen.msg_old_choice}};
    for (const auto& [picture, label] : items) {
        draw_picture(d, picture.picture, picture.at);
        draw_text(d, label.text, label.at);
    }
    const PickResult choice = pick_choice(d, NEW_OLD_PICKER, has_title(d) ? 1 : 0);
    if (choice == PickResult::CANCELLED) {
        d.library.current_title.title_length = 0;
        return Next::MAIN_MENU;
    }
    return chosen_index(choice) == 0 ? new_story(d) : old_or_library(d, false);
}

Next new_story(DataArea& d) {
    clear_screen(d);
    // Counting stops once the limit is passed: that is all NEW needs to know,
    // and the count stays far from the byte that find_story_file takes.
    uint16_t count = 0;
    while (count <= LIBRARY_LIMIT && find_story_file(d, uint8_t(count))) ++count;
    d.shell.story_file_count = count;
    if (d.shell.story_file_count > LIBRARY_LIMIT) return show_library_full(d);
    draw_heading(d, TEXTS.write_screen.msg_new_choice, TEXTS.write_screen.new_picture);
    wait_key_release(d);
    if (enter_title(d) != TitleResult::DONE || !has_title(d)) return Next::MAIN_MENU;
    return open_story(d);
}

Next old_or_library(DataArea& d, bool library) {
    clear_screen(d);
    if (library) {
        draw_heading(d, TEXTS.menu.msg_library_choice, TEXTS.menu.library_picture);
    } else {
        draw_heading(d, TEXTS.write_screen.msg_old_choice, TEXTS.write_screen.old_picture);
    }
    if (choose_title(d) != ListResult::CHOSEN) return Next::MAIN_MENU;
    return open_story(d);
}

Next show_library_full(DataArea& d) {
    char reason[80];
    std::snprintf(reason, sizeof reason, "more than %u story files; NEW is refused until one is deleted",
                  unsigned(LIBRARY_LIMIT));
    report_story_fault("the library is full", reason);
    const auto& texts = TEXTS.messages;
    draw_text(d, texts.msg_library_full.text, texts.msg_library_full.at);
    draw_text(d, texts.msg_must_delete.text, texts.msg_must_delete.at);
    draw_text(d, texts.msg_library_full_key.text, texts.msg_library_full_key.at);
    wait_any_key(d);
    return Next::MAIN_MENU;
}

}  // namespace kibo
