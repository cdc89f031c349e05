// SPDX-License-Identifier: GPL-3.0-or-later
// The CGA's numbers: the BIOS modes the platform offers, the colour select
// register, and where things lie in screen memory: text cells of character
// and attribute, and mode 4's two banks of interlaced scan lines at two bits
// a pixel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::cga::layout {

constexpr uint8_t MODE_TEXT_40 = 1;
constexpr uint8_t MODE_TEXT_80 = 3;
constexpr uint8_t MODE_GRAPHICS = 4;

// The colour select register (port 3D9h): background (graphics) or border
// (text) in bits 0-3, intensified foreground colours in bit 4, the palette of
// mode 4 in bit 5.
constexpr uint8_t COLOUR_SELECT_BACKGROUND = 0x0F;
constexpr uint8_t COLOUR_SELECT_INTENSITY = 0x10;
constexpr uint8_t COLOUR_SELECT_PALETTE = 0x20;
constexpr uint8_t COLOUR_SELECT_BITS = 0x3F;

constexpr unsigned CELL_ROWS = 25;
constexpr unsigned GRAPHICS_WIDTH = 320;
constexpr unsigned GRAPHICS_HEIGHT = 200;
constexpr unsigned BYTES_PER_SCAN_LINE = 80;
constexpr uint16_t BANK_BYTES = 8192;  // odd scan lines start here
constexpr unsigned PIXELS_PER_BYTE = 4;  // mode 4: two bits a pixel
constexpr uint16_t MEMORY_BYTES = 16384;
constexpr unsigned TEXT_PAGES = 8;    // the BIOS keeps a cursor for each

constexpr bool supported(uint8_t mode) {
    return mode == MODE_TEXT_40 || mode == MODE_TEXT_80 || mode == MODE_GRAPHICS;
}
constexpr bool is_graphics(uint8_t mode) { return mode == MODE_GRAPHICS; }

// Columns of the character grid: 40 in mode 1 and in mode 4, 80 in mode 3.
constexpr unsigned grid_columns(uint8_t mode) { return mode == MODE_TEXT_80 ? 80 : 40; }

// A text page is the 25 rows rounded up to a power of two; mode 4 has one page.
constexpr size_t page_bytes(uint8_t mode) {
    return mode == MODE_TEXT_80 ? 4096 : mode == MODE_TEXT_40 ? 2048 : MEMORY_BYTES;
}

// The byte of a text cell's character (its attribute follows) on a page,
// wrapping within screen memory as the adapter does.
constexpr size_t text_offset(uint8_t mode, unsigned page, unsigned row, unsigned column) {
    return (page_bytes(mode) * page + (row * grid_columns(mode) + column) * 2u) % MEMORY_BYTES;
}

// The byte that holds pixel (x, y) in mode 4, leftmost pixel in its top two
// bits. Points below the screen stay inside their bank.
constexpr size_t graphics_offset(unsigned x, unsigned y) {
    return (y % 2) * BANK_BYTES + ((y / 2) * BYTES_PER_SCAN_LINE + x / PIXELS_PER_BYTE) % BANK_BYTES;
}

// Where a pixel lies within its byte: the shift of its two bits.
constexpr unsigned pixel_shift(unsigned x) { return 6 - 2 * (x % PIXELS_PER_BYTE); }

}  // namespace pc::cga::layout
