// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's message box needs no window of the program and no start of SDL's
// video: it opens its own on the display.
#include "host/sdl/message_box.h"

#include <SDL.h>

namespace host::sdl {

bool show_message_box(const std::string& title, const std::string& message, const std::string& button) {
    const SDL_MessageBoxButtonData close{
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, button.c_str()};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, nullptr, title.c_str(), message.c_str(), 1, &close, nullptr};
    int pressed = -1;
    return SDL_ShowMessageBox(&box, &pressed) == 0;
}

}  // namespace host::sdl
