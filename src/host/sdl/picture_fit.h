// SPDX-License-Identifier: GPL-3.0-or-later
// Where the picture stands in the window: 4:3, centred, with a margin of the
// border colour around it as a monitor showed one, a sixteenth of the
// picture's width and height on each side. A 320x200 screen shown 4:3 has
// pixels 1.2 times as tall as wide, as on the CGA monitor. In a window too
// small for both, the picture keeps at least 320x240 (one window pixel a
// screen pixel across) and the border gives way.
#pragma once

#include <algorithm>

#include "host/sdl/rect.h"

namespace host::sdl {

// The smallest window the picture is readable in: each screen pixel at least
// one window pixel wide. The window may not be made smaller.
inline constexpr int MIN_WINDOW_W = 320, MIN_WINDOW_H = 240;

// The picture and its border on each side are 16 + 2 sixteenths.
inline constexpr int BORDER_SIXTEENTHS = 16 + 2;

constexpr Rect fit_picture(int window_w, int window_h) {
    if (window_w <= 0 || window_h <= 0) return {};
    const int fit_h = std::min(window_h, window_w * 3 / 4);  // the largest 4:3 picture with no border
    const int h = std::max(fit_h * 16 / BORDER_SIXTEENTHS, std::min(fit_h, MIN_WINDOW_H));
    const int w = std::min(window_w, h * 4 / 3);
    return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

}  // namespace host::sdl
