// The main menu: its six choices, each a picture beside its label, and the
// heading that the screens it leads to share.
#include <array>

#include "artwork/pictures.h"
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
    switch (MenuItem(chosen_index(pick_choice(d, MAIN_MENU_PICKER, fallback)))) {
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

}  // namespace kibo
