// Where the picture stands in the window: the largest 4:3 rectangle that
// fits, centred, with the border colour around it. A 320x200 screen shown
// 4:3 has pixels 1.2 times as tall as wide, as on the CGA monitor.
#pragma once

namespace host::sdl {

struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

constexpr PictureRect fit_picture(int window_w, int window_h) {
    if (window_w <= 0 || window_h <= 0) return {};
    int w = window_w, h = window_w * 3 / 4;
    if (h > window_h) {
        h = window_h;
        w = window_h * 4 / 3;
    }
    return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

}  // namespace host::sdl
