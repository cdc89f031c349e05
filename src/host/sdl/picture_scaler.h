// SPDX-License-Identifier: GPL-3.0-or-later
// The screen image scaled to the picture in the window, with every screen
// line as tall as every other and every column as wide. Each window pixel
// takes the screen pixels it covers, in proportion to how much of it each
// covers: a window row that lies inside one screen line is that line's
// pixels unmixed, and a row that straddles two lines mixes them. So a screen
// shown 3.2 times its size gets three sharp rows a line and the remaining
// fifth shared at the edges, instead of lines of 4, 4, 3, 4 and 3 rows; at a
// whole-number scale nothing is mixed at all. Needs nothing of SDL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/sdl/rect.h"
#include "pc/cga/render.h"

namespace host::sdl {

// Where one window pixel takes its colour along one axis: from screen pixel
// `first`, and from the one after it for the rest of FULL_WEIGHT.
struct Tap {
    uint16_t first = 0;
    uint16_t weight = 0;  // of `first`, out of FULL_WEIGHT
    friend bool operator==(const Tap&, const Tap&) = default;
};
inline constexpr uint16_t FULL_WEIGHT = 256;

// The taps of `shown` window pixels showing `source` screen pixels. Enlarged
// (shown >= source), each window pixel takes what it covers, so the weights
// of every screen pixel add up to the same shown/source; made smaller (only
// the 80-column screen in a small window), it takes the two nearest.
std::vector<Tap> coverage_taps(int source, int shown);

// How a 32-bit window pixel holds its colour.
struct PixelFormat {
    unsigned red_shift = 16, green_shift = 8, blue_shift = 0;
    uint32_t opaque = 0;  // bits that are always set (alpha)
};

class PictureScaler {
public:
    // The screen image's size and the picture's; the taps are made again only
    // when one of them changes.
    void resize(int source_w, int source_h, int shown_w, int shown_h);
    int shown_w() const { return int(x_taps_.size()); }
    int shown_h() const { return int(y_taps_.size()); }

    // The picture's pixels that show any of the screen pixels in `source`.
    Rect shown_span(const Rect& source) const;

    // Draws the part `shown` of the picture (picture coordinates) from the
    // image, into pixels whose picture origin is `origin`, `pitch` pixels a row.
    void draw(const pc::cga::IndexedImage& image, const Rect& shown, const PixelFormat& format, uint32_t* origin,
              size_t pitch) const;

private:
    int source_w_ = 0, source_h_ = 0;
    std::vector<Tap> x_taps_, y_taps_;
    // For each screen column and line, the first window column and row that
    // take anything of it, and one past the last.
    std::vector<int> x_from_, x_to_, y_from_, y_to_;
    mutable std::vector<uint32_t> lines_;  // screen lines scaled across, for draw

    void across(const pc::cga::IndexedImage& image, int line, int x0, int x1, const PixelFormat& format,
                uint32_t* out) const;
};

}  // namespace host::sdl
