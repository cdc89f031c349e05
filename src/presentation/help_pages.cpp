// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages as the language set lists them, in their drawing order, and
// the keys that turn them.
#include "presentation/help_pages.h"

#include "keyboard/keyboard_hook.h"
#include "keyboard/keys.h"
#include "drawing/pictures.h"
#include "drawing/screen.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

void draw_texts(DataArea& d, std::span<const PlacedText> texts) {
    for (const PlacedText& t : texts) draw_text(d, t.text, t.at);
}

void draw_pictures(DataArea& d, std::span<const PlacedPicture> pictures) {
    for (const PlacedPicture& p : pictures) draw_picture(d, p.picture, p.at);
}

// The cursor bar beside the words that name it, drawn over the screen: what
// lies under it is not kept, since the page is cleared afterwards, and the
// caller's DrawPos (the editor's cursor) is left as it was.
void draw_cursor_demonstration(DataArea& d) {
    const DrawPos kept = d.screen.draw_pos;
    d.screen.draw_pos = TEXTS.help.cursor_demo_pos;
    draw_block_cursor(d);
    d.screen.draw_pos = kept;
}

void draw_page(DataArea& d, size_t index) {
    const HelpPage& page = TEXTS.help.pages[index];
    if (page.pictures_first) {
        draw_pictures(d, page.pictures);
        draw_texts(d, page.texts);
    } else {
        draw_texts(d, page.texts);
        draw_pictures(d, page.pictures);
    }
    if (index == 0) draw_cursor_demonstration(d);
}

}  // namespace

void show_help_pages(DataArea& d) {
    for (size_t index = 0; index < TEXTS.help.pages.size(); ++index) {
        if (index != 0) clear_screen(d);
        draw_page(d, index);
        // The key that opened the help, or turned the page, turns no page.
        if (wait_any_key(d).character == KEY_ESC) return;
    }
}

}  // namespace kibo
