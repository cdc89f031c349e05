// SPDX-License-Identifier: GPL-3.0-or-later
// The screen of a story too big for memory, where every way that found one
// ends before the main menu.
#include "drawing/screen.h"
#include "keyboard/keyboard_hook.h"
#include "library/story_messages.h"
#include "shell/shell.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {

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
