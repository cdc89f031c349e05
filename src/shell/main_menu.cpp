// The main menu and the ways from it into the editor: WRITE, NEW, OLD and
// LIBRARY, with the library-full and too-big screens.
#include <array>
#include <cstdio>

#include "artwork/pictures.h"
#include "editor/editor_loop.h"
#include "keyboard/keyboard_hook.h"
#include "library/library_list.h"
#include "library/story_files.h"
#include "library/title_entry.h"
#include "drawing/pictures.h"
#include "drawing/screen.h"
#include "presentation/help_pages.h"
#include "shell/menu_screens.h"
#include "shell/picker.h"
#include "shell/shell.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

struct MenuEntry {
    Picture picture;
    CellPos picture_at;
    PString label;
    CellPos label_at;
};

std::array<MenuEntry, 6> menu_entries() {
    const auto& texts = TEXTS.menu;
    return {{
        {HELP_PICTURE, {9, 2}, texts.msg_help_choice, {10, 6}},
        {WRITE_PICTURE, {14, 2}, texts.msg_write_choice, {15, 6}},
        {LIBRARY_PICTURE, {19, 2}, texts.msg_library_choice, {20, 6}},
        {PRINT_PICTURE, {9, 23}, texts.msg_print_choice, {10, 28}},
        {DELETE_PICTURE, {14, 23}, texts.msg_delete_choice, {15, 28}},
        {texts.quit_picture, {19, 23}, texts.msg_quit_choice, {20, 28}},
    }};
}

bool has_title(const DataArea& d) { return d.library.current_title.title_length != 0; }

// After a title has been chosen or entered: load it and open the editor.
Next open_story(DataArea& d) {
    const uint8_t loaded = load_story(d);
    if (loaded == LOAD_TOO_BIG) return Next::TOO_BIG;
    if (loaded == LOAD_UNREADABLE) {
        show_not_opened(d);
        return Next::MAIN_MENU;
    }
    wait_key_release(d);
    return editor_loop(d);
}

}  // namespace

// The picture's right-hand column reaches the label's dash; the label is
// drawn last so that its dash stays whole.
void draw_heading(DataArea& d, PString label, Picture picture) {
    draw_picture(d, picture, {3, 15});
    draw_text(d, label, {4, 17});
}

Next main_menu(DataArea& d) {
    clear_screen(d);
    draw_picture(d, MENU_PICTURE, {3, 14});
    draw_text(d, TEXTS.menu.msg_menu, {4, 19});
    for (const MenuEntry& entry : menu_entries()) {
        draw_picture(d, entry.picture, entry.picture_at);
        draw_text(d, entry.label, entry.label_at);
    }
    const uint8_t fallback = uint8_t(has_title(d) ? MenuItem::WRITE : MenuItem::HELP);
    switch (MenuItem(pick_choice(d, MAIN_MENU_PICKER, fallback))) {
    case MenuItem::HELP:
        clear_screen(d);
        show_help_pages(d);
        return Next::MAIN_MENU;
    case MenuItem::WRITE:
        return write_screen(d);
    case MenuItem::LIBRARY:
        return old_or_library(d, true);
    case MenuItem::PRINT:
        return print_screen(d);
    case MenuItem::DELETE:
        return delete_screen(d);
    case MenuItem::QUIT:
        return quit(d);
    }
    return Next::MAIN_MENU;
}

Next write_screen(DataArea& d) {
    clear_screen(d);
    draw_picture(d, WRITE_PICTURE, {4, 15});
    draw_text(d, TEXTS.menu.msg_write_choice, {5, 17});
    draw_picture(d, NEW_PICTURE, {11, 14});
    draw_text(d, TEXTS.menu.msg_new_choice, {12, 18});
    draw_picture(d, OLD_PICTURE, {16, 14});
    draw_text(d, TEXTS.menu.msg_old_choice, {17, 18});
    const uint8_t choice = pick_choice(d, NEW_OLD_PICKER, has_title(d) ? 1 : 0);
    if (choice == PICK_CANCELLED) {
        d.library.current_title.title_length = 0;
        return Next::MAIN_MENU;
    }
    return choice == 0 ? new_story(d) : old_or_library(d, false);
}

Next new_story(DataArea& d) {
    clear_screen(d);
    // Counting stops once the limit is passed: that is all NEW needs to know,
    // and the count stays far from the byte that find_story_file takes.
    uint16_t count = 0;
    while (count <= LIBRARY_LIMIT && find_story_file(d, uint8_t(count))) ++count;
    d.shell.story_file_count = count;
    if (d.shell.story_file_count > LIBRARY_LIMIT) return show_library_full(d);
    draw_heading(d, TEXTS.menu.msg_new_choice, NEW_PICTURE);
    wait_key_release(d);
    if (enter_title(d) != TITLE_DONE || !has_title(d)) return Next::MAIN_MENU;
    return open_story(d);
}

Next old_or_library(DataArea& d, bool library) {
    clear_screen(d);
    if (library) {
        draw_heading(d, TEXTS.menu.msg_library_choice, LIBRARY_PICTURE);
    } else {
        draw_heading(d, TEXTS.menu.msg_old_choice, OLD_PICTURE);
    }
    if (choose_title(d) != LIST_CHOSEN) return Next::MAIN_MENU;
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

Next show_too_big(DataArea& d) {
    // The file of 28,672 bytes or more, the story whose lines fill the
    // buffer in these letters, the typing that filled it: the story is the
    // one the name was last built for.
    report_story_fault(d.library.story_file_name.data(), "the story is too big for memory");
    clear_screen(d);
    const auto& texts = TEXTS.messages;
    draw_text(d, texts.msg_too_big.text, texts.msg_too_big.at);
    draw_text(d, texts.msg_too_big_key.text, texts.msg_too_big_key.at);
    wait_any_key(d);
    return Next::MAIN_MENU;
}

}  // namespace kibo
