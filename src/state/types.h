// SPDX-License-Identifier: GPL-3.0-or-later
// The program's shared values: grid cells, the drawing position, texts as
// length-prefixed strings, pictures, and the two letter sizes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/cga/screen_layout.h"

namespace kibo {

// A cell of the 40x25 grid both screen modes share.
struct CellPos {
    uint8_t row = 0;
    uint8_t column = 0;
};

// The drawing position: byte offsets into screen memory (see draw_char).
struct DrawPos {
    uint16_t row_offset = 0;
    uint16_t column_offset = 0;
    friend bool operator==(const DrawPos&, const DrawPos&) = default;
};

// Bytes of screen memory from one grid row of the graphics screen to the
// next (a grid row is 8 scan lines: 4 in each bank), and from one column of
// 8 pixels to the next.
constexpr uint16_t GRID_ROW_BYTES = 4 * pc::cga::layout::BYTES_PER_SCAN_LINE;  // 320
constexpr uint16_t GRID_COLUMN_BYTES = 8 / pc::cga::layout::PIXELS_PER_BYTE;  // 2

constexpr DrawPos cell_draw_pos(CellPos c) {
    return DrawPos{uint16_t(GRID_ROW_BYTES * c.row), uint16_t(GRID_COLUMN_BYTES * c.column)};
}

// A text: one length byte, then that many code page 437 codes.
using PString = const uint8_t*;

template <size_t N>
struct FixedPString {
    std::array<uint8_t, N + 1> bytes{};
    constexpr PString data() const { return bytes.data(); }
    constexpr operator PString() const { return bytes.data(); }
    constexpr uint8_t length() const { return bytes[0]; }
};

// Builds a PString from a literal; bytes above 7Fh are given as \x escapes in
// code page 437.
template <size_t M>
consteval FixedPString<M - 1> pstring(const char (&text)[M]) {
    static_assert(M - 1 <= 255);
    FixedPString<M - 1> p;
    p.bytes[0] = uint8_t(M - 1);
    for (size_t i = 0; i + 1 < M; ++i) p.bytes[i + 1] = uint8_t(text[i]);
    return p;
}

// A picture: byte 0 width in 8-pixel units, byte 1 height in scan-line pairs,
// then for each pair the even line's bytes and the odd line's bytes.
using Picture = const uint8_t*;

enum class LetterSize : uint8_t { LITTLE = 0, BIG = 1 };

// The blank, as texts, title entries and empty cells are drawn.
constexpr uint8_t BLANK = ' ';

}  // namespace kibo
