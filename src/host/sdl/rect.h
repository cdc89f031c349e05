// A rectangle of pixels, as the window's picture code passes them: parts of
// the screen image, and places in the window.
#pragma once

namespace host::sdl {

// In screen pixels or in window pixels (x, y at the top left).
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace host::sdl
