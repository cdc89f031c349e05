// SPDX-License-Identifier: GPL-3.0-or-later
// The window's picture against the headless host's screenshot of the same
// screen: the headless picture (one pixel a screen pixel) placed and scaled
// as the window places and scales it, inside a border of the given colour.
// Every pixel must agree; with `centres`, only the middle of each screen
// pixel and the border away from the picture (for a renderer that filters
// the edges its own way).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kibo::testing {

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB
    uint32_t at(int x, int y) const { return rgb[size_t(y) * size_t(w) + size_t(x)]; }
};

// A binary PPM (P6, 8 bits a channel), as ImageMagick writes it.
std::optional<Image> read_ppm(const std::string& path);
bool write_ppm(const std::string& path, const Image& image);

// Whether `window` shows `shot` in a border of `border`; what differs is
// put in `why`. Nothing when `shot` has colours the CGA does not.
std::optional<bool> window_shows(const Image& shot, const Image& window, uint32_t border, bool centres,
                                 std::string& why);

}  // namespace kibo::testing
