// SPDX-License-Identifier: GPL-3.0-or-later
// The print job's share of the data area: the page count, the bit image of
// one big-letter line and the characters of one text line. It means
// something only while a job runs.
#pragma once

#include <array>
#include <cstdint>

#include "state/big_font.h"
#include "state/story_state.h"

namespace kibo {

// A big-letter line goes out in IMAGE_PASSES passes, each with a dot column
// for every pixel column of its letters.
constexpr uint16_t IMAGE_PASS_COLUMNS = BIG_METRICS.line_columns * BIG_GLYPH_WIDTH;  // 320
constexpr uint16_t TEXT_LINE_CHARACTERS = LITTLE_METRICS.line_columns;             // 40

// Byte i of pass p is dot column i of that pass; bit 7 fires the top pin.
using BitImageLine = std::array<std::array<uint8_t, IMAGE_PASS_COLUMNS>, IMAGE_PASSES>;
// The characters of one story line as they are sent.
using TextLine = std::array<uint8_t, TEXT_LINE_CHARACTERS>;

struct PrintState {
    uint16_t page_line_count = 0;  // story lines on the current page
    BitImageLine bit_image_line{};
    TextLine text_line{};
};

}  // namespace kibo
