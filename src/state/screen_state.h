// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's share of the data area: the drawing position, the block
// cursor's saved background, the colour scheme, the letter size and the big
// font.
#pragma once

#include <array>
#include <cstdint>

#include "state/big_font.h"
#include "state/types.h"

namespace kibo {

// Large enough for the larger of the two builds' fonts (142 glyphs).
constexpr uint16_t BIG_FONT_AREA_SIZE = 142 * BIG_GLYPH_BYTES;

struct ScreenState {
    DrawPos draw_pos;
    std::array<uint8_t, 12> block_background{};
    uint8_t colour_scheme = 0;
    LetterSize letter_size = LetterSize::BIG;
    // The big font: the stored font in the second half until expand_big_font
    // spreads it over the whole area (of the build's size).
    std::array<uint8_t, BIG_FONT_AREA_SIZE> big_font{};
};

}  // namespace kibo
