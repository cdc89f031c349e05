// Drawing primitives of both letter sizes, the colour schemes and the block
// cursor. Graphics mode 4 is drawn straight into screen memory except for the
// 8x8 texts, which go through the BIOS.
#pragma once

#include <array>
#include <cstdint>

#include "screen/types.h"

namespace kibo {

struct DataArea;

struct SchemeGraphics {
    uint8_t background;
    uint8_t palette;
};

constexpr std::array<SchemeGraphics, 4> SCHEME_GRAPHICS{{{1, 1}, {0, 0}, {4, 1}, {0, 1}}};
constexpr std::array<uint8_t, 4> SCHEME_ATTRIBUTES{0x1F, 0x0E, 0x4F, 0x0F};
constexpr uint16_t BLOCK_CURSOR_PATTERN = 0xAAAA;
constexpr uint16_t BANK_1_OFFSET = 8192;

void draw_char(DataArea& d, uint8_t code);
void save_block_background(DataArea& d);
void draw_block_cursor(DataArea& d);
void erase_block_cursor(DataArea& d);
void place_text_cursor(DataArea& d);
void draw_text(DataArea& d, PString text, CellPos at);
void draw_big_text(DataArea& d, PString text, CellPos at);
void clear_screen(DataArea& d);
void apply_colour_scheme(DataArea& d);

}  // namespace kibo
