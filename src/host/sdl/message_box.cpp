// SDL's simple message box needs no window of the program and no start of
// SDL's video: it opens its own on the display.
#include "host/sdl/message_box.h"

#include <SDL.h>

namespace host::sdl {

bool show_message_box(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace host::sdl
