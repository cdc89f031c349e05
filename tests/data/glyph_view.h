// Reads the generated art back as pixels, for the tests of its layout.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "data/pictures.h"

namespace kibo::test {

constexpr int BIG_WIDTH = 16, BIG_HEIGHT = 24;

// A pixel of a glyph of the stored English big font.
inline bool big_pixel(int code, int x, int y) {
    const uint8_t* row = STORED_BIG_FONT_EN + (code - 0x20) * 48 + y * 2;
    return (row[x / 8] & (0x80 >> (x % 8))) != 0;
}

// The smallest rectangle holding a glyph's pixels; empty when it has none.
struct Extent {
    int top = BIG_HEIGHT, bottom = -1, left = BIG_WIDTH, right = -1;
    bool empty() const { return bottom < 0; }
};

inline Extent big_extent(int code) {
    Extent e;
    for (int y = 0; y < BIG_HEIGHT; ++y)
        for (int x = 0; x < BIG_WIDTH; ++x)
            if (big_pixel(code, x, y)) {
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
            }
    return e;
}

// The glyph as text art, '#' and '.', a line a row, for failure messages.
inline std::string big_art(int code) {
    std::string art;
    for (int y = 0; y < BIG_HEIGHT; ++y) {
        for (int x = 0; x < BIG_WIDTH; ++x) art += big_pixel(code, x, y) ? '#' : '.';
        art += '\n';
    }
    return art;
}

inline int big_difference(int a, int b) {
    int differing = 0;
    for (int y = 0; y < BIG_HEIGHT; ++y)
        for (int x = 0; x < BIG_WIDTH; ++x) differing += big_pixel(a, x, y) != big_pixel(b, x, y);
    return differing;
}

}  // namespace kibo::test
