// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host, as main() gets it: the PC in a window on the real computer.
// The screen is shown through the CGA colours in a 4:3 picture with the border
// colour around it, redrawn only where it changed, and the host sleeps until
// something can change; the speaker plays through SDL audio, and the real
// keyboard's presses and releases reach the PC as scan codes. Closing the
// window (but in a kiosk), or SIGINT, SIGTERM or SIGHUP, asks the program to
// end as a closed window does. Nothing here needs SDL's headers.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "pc/host.h"

namespace host::sdl {

// How the picture reaches the window: drawn by the host into the window's
// own surface (no graphics driver; the lightest wherever the window system
// offers one), or through SDL's accelerated renderer on the GPU. `Auto` takes
// the surface where there is one, the renderer otherwise; a choice that
// cannot be had gives way to the other.
enum class Renderer : uint8_t { Auto, Gpu, Surface };

struct SdlOptions {
    std::string title = "Kibo";
    int scale = 3;  // the window starts at scale times 320x240
    bool fullscreen = false;
    bool mute = false;
    Renderer renderer = Renderer::Auto;
    // For a classroom: full screen for good, and the window's close button
    // (Alt+F4 under a window manager) does not end the program; the stop
    // signals still do.
    bool kiosk = false;
    // The window's icon, as the bytes of a PNG; none when empty.
    std::span<const unsigned char> icon_png;
};

// The reason open_window gives when there is no display at all.
inline constexpr const char* NO_DISPLAY = "no display to open a window on (use --headless for tests)";

// Opens the window; null with a reason in `error` when there is no display to
// open it on.
std::unique_ptr<pc::Host> open_window(const SdlOptions& options, std::string& error);

// The time of day on the real clock, in ticks since midnight.
uint32_t time_of_day_ticks();

}  // namespace host::sdl
