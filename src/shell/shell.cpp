// Start-up, the hub that runs one screen after another, QUIT, and the last
// steps when the window is closed.
#include "shell/shell.h"

#include "editor/editor_loop.h"
#include "pc/bios/video.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/hw/interrupts.h"
#include "screen/keyboard_hook.h"
#include "screen/pictures.h"
#include "screen/screen.h"
#include "shell/data_area.h"
#include "shell/menu_screens.h"

namespace kibo {
namespace {

constexpr uint16_t FIND_NAME_OFFSET = 0x1E;

// Vector 23h: the window was closed or the program was told to stop. The open
// story is kept as Esc would keep it, and the keyboard is given back; the
// platform then ends the program.
void close_handler(pc::Machine&, void* data) {
    DataArea& d = *static_cast<DataArea*>(data);
    if (d.story.editor_open) editor_close(d);
    remove_keyboard_hook(d);
}

void start_up(DataArea& d) {
    d.library.found_name = pc::far_add(pc::dos::get_transfer_address(d.m), FIND_NAME_OFFSET);
    install_keyboard_hook(d);
    pc::interrupts::set_vector(d.m, pc::interrupts::BREAK_VECTOR, pc::InterruptHandler{close_handler, &d});
    pc::bios::set_video_mode(d.m, 4);
    apply_colour_scheme(d);
    expand_big_font(d);
    // The title screen comes in with the presentation screens.
}

}  // namespace

Next quit(DataArea& d) {
    pc::bios::set_video_mode(d.m, 3);
    pc::bios::write_char_attr(d.m, ' ', 0, 0x1F, 2000);
    pc::bios::set_colour_palette(d.m, 0, 1);
    remove_keyboard_hook(d);
    pc::dos::terminate(d.m, 0);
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
            return d.m.dos.exit_code;
        }
    }
}

}  // namespace kibo
