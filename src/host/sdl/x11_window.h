// What SDL does not say about a window on X11: its size as the X server has
// it, and whether a window manager looks after it. Without a window manager
// SDL believes a full-screen request that nothing carries out, and reports
// the screen's size for a window that kept its own. On other video drivers
// there is nothing to ask, and SDL's word is taken.
#pragma once

#include <SDL.h>

#include <optional>

namespace host::sdl {

struct WindowSize {
    int w = 0, h = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The window's size on the X server; nothing on another video driver.
std::optional<WindowSize> x11_window_size(SDL_Window* window);

// Whether a window manager runs (one that says so, as the window manager
// standard asks); always true on video drivers other than X11.
bool has_window_manager(SDL_Window* window);

}  // namespace host::sdl
