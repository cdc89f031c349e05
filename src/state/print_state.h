// The print job's share of the data area: the page count, the bit image of
// one big-letter line and the characters of one text line. It means
// something only while a job runs.
#pragma once

#include <array>
#include <cstdint>

namespace kibo {

// A big-letter line is 24 dot rows high: three passes of the 8-pin band,
// each 16 dot columns for each of its 20 letters.
constexpr uint16_t IMAGE_PASSES = 3;
constexpr uint16_t IMAGE_PASS_COLUMNS = 320;
constexpr uint16_t TEXT_LINE_CHARACTERS = 40;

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
