// SPDX-License-Identifier: GPL-3.0-or-later
// Turns CGA screen memory into an image of colour indices (0-15 of the
// standard CGA colours), as the monitor would show it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pc { struct DisplaySnapshot; }

namespace pc::cga {

struct Rgb { uint8_t r, g, b; };
extern const std::array<Rgb, 16> PALETTE;  // the 16 colours of the CGA monitor

// The colour of an image's colour index; only its low four bits count.
inline const Rgb& colour_of(uint8_t index) { return PALETTE[index & 15]; }

struct IndexedImage {
    int width = 0;    // 320 in modes 1 and 4 (a 40-column text cell is 8 pixels), 640 in mode 3
    int height = 0;   // 200
    uint8_t border = 0;
    std::vector<uint8_t> pixels;  // width * height colour indices
};

// Text modes draw the character set's 8x8 patterns; `cursor_on` draws the
// blinking text cursor (the host decides the blink phase).
void render(const DisplaySnapshot& display, IndexedImage& out, bool cursor_on);

// The display's own 8x8 character patterns for code page 437, one byte a row,
// the leftmost pixel in the top bit.
extern const std::array<std::array<uint8_t, 8>, 256> CHARACTER_SET;

}  // namespace pc::cga
