// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: its six choices, each a picture beside its label, and the
// heading that the screens it leads to share.
#include <array>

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
    PlacedPicture picture;
    PlacedText label;
};

// In MenuItem order.
std::array<MenuEntry, 6> menu_entries() {
    const auto& menu = TEXTS.menu;
    return {{
        {menu.help_picture, menu.msg_help_choice},
        {menu.write_picture, menu.msg_write_choice},
        {menu.library_picture, menu.msg_library_choice},
        {menu.print_picture, menu.msg_print_choice},
        {menu.delete_picture, menu.msg_delete_choice},
        {menu.quit_picture, menu.msg_quit_choice},
    }};
}

}  // namespace

// The picture's right-hand column reaches the label's dash; the label is
// drawn last so that its dash stays whole.
void draw_heading(DataArea& d, const PlacedText& label, const PlacedPicture& picture) {
    draw_picture(d, picture.picture, TEXTS.heading.picture_at);
    draw_text(d, label.text, TEXTS.heading.label_at);
}

Next main_menu(DataArea& d) {
    clear_screen(d);
    const auto& menu = TEXTS.menu;
    draw_picture(d, menu.menu_picture.picture, menu.menu_picture.at);
    draw_text(d, menu.msg_menu.text, menu.msg_menu.at);
    for (const MenuEntry& entry : menu_entries()) {
        draw_picture(d, entry.picture.picture, entry.picture.at);
        draw_text(d, entry.label.text, entry.label.at);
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
