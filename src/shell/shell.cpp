// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the hub that runs one screen after another, QUIT, and the last
// steps when the window is closed.
#include "shell/shell.h"

#include "editor/editor_loop.h"
#include "editor/keep_story.h"
#include "keyboard/keyboard_hook.h"
#include "sound/speaker.h"
#include "pc/bios/video.h"
#include "pc/dos/dos.h"
#include "pc/hw/interrupts.h"
#include "drawing/pictures.h"
#include "drawing/screen.h"
#include "presentation/title_screen.h"
#include "shell/menu_screens.h"
#include "state/colours.h"
#include "state/data_area.h"

namespace kibo {
namespace {

// Where the exit code becomes the byte DOS is given.
void terminate_with(DataArea& d, ExitCode code) { pc::dos::terminate(d.m, uint8_t(code)); }

// Vector 23h: the window was closed or the program was told to stop. The open
// story is kept as Esc would keep it, a tone of the title tune is stopped, and
// the keyboard is given back; the platform then ends the program.
void close_handler(pc::Machine&, void* data) {
    DataArea& d = *static_cast<DataArea*>(data);
    if (d.story.editor_open) editor_close(d);
    if (d.speaker.tone_on) stop_tone(d);
    remove_keyboard_hook(d);
    // A story neither saved nor copied: the program ends saying so.
    if (d.story.story_lost) terminate_with(d, ExitCode::STORY_LOST);
}

// Vector 60h: the person may be leaving (the page hidden). The open story is
// kept and the program carries on where it was.
void keep_handler(pc::Machine&, void* data) { keep_open_story(*static_cast<DataArea*>(data)); }

void start_up(DataArea& d) {
    d.library.found_name = pc::far_add(pc::dos::get_transfer_address(d.m), pc::dos::FIND_NAME);
    install_keyboard_hook(d);
    pc::interrupts::set_vector(d.m, pc::interrupts::BREAK_VECTOR, pc::InterruptHandler{close_handler, &d});
    pc::interrupts::set_vector(d.m, pc::interrupts::KEEP_VECTOR, pc::InterruptHandler{keep_handler, &d});
    pc::bios::set_video_mode(d.m, pc::bios::MODE_GRAPHICS);
    apply_colour_scheme(d);
    expand_big_font(d);
    show_title_screen(d);
}

}  // namespace

Next quit(DataArea& d) {
    set_up_text_screen(d, pc::bios::MODE_TEXT_80, QUIT_ATTRIBUTE, QUIT_BORDER);
    remove_keyboard_hook(d);
    terminate_with(d, d.story.story_lost ? ExitCode::STORY_LOST : ExitCode::ENDED);
    return Next::QUIT;
}

int run_program(DataArea& d) {
    start_up(d);
    Next next = Next::MAIN_MENU;
    for (;;) {
        switch (next) {
        case Next::MAIN_MENU:
            next = main_menu(d);
            break;
        case Next::TOO_BIG:
            next = show_too_big(d);
            break;
        case Next::QUIT:
            return pc::dos::exit_code(d.m);
        }
    }
}

}  // namespace kibo
