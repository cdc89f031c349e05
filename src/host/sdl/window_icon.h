// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon, which task bars and window lists show: the program's
// own, handed in as the bytes of a PNG.
#pragma once

#include <SDL.h>

#include <span>

namespace host::sdl {

// Sets the icon; a picture that cannot be read leaves the window without
// one (nothing else depends on it).
void set_window_icon(SDL_Window* window, std::span<const unsigned char> png);

}  // namespace host::sdl
