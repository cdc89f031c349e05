// SPDX-License-Identifier: GPL-3.0-or-later
// What SDL does not say about a window on X11: its size as the X server has
// it, and whether a window manager looks after it; the kiosk's way back to
// the top of the screen; and an X error that SDL's own wakeups can bring
// when the window closes. Without a window manager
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

// The kiosk's hold on the screen under a window manager: a window that was
// hidden, minimised, shown beside the desktop or put out of full screen is
// shown, made full screen again, raised and given the focus, by the requests
// the window manager standard provides. True when anything had to be asked;
// false on other video drivers.
bool x11_take_the_screen_back(SDL_Window* window);

// SDL wakes its own wait for events by sending the window an event through
// a second connection to the X server, and the server takes the requests of
// two connections in its own order: a wakeup sent as the window closes can
// reach it after the window was destroyed through the first connection. The
// BadWindow that comes back is read when SDL closes the second connection,
// and Xlib's default handler would end the program there with exit code 1.
// From this call on that error is no fault; every other X error goes to the
// handler there was before. Called before SDL starts: SDL keeps the handler
// it finds, calls it from its own and puts it back as it quits, before it
// closes that second connection.
void forgive_wakeups_after_the_window();

}  // namespace host::sdl
