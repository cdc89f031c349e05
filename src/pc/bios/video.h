// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS video service (interrupt 10h): the functions a program of this PC uses.
#pragma once

#include <cstdint>

#include "pc/cga/screen_layout.h"

namespace pc { class Machine; }

namespace pc::bios {

// The modes of function 00h.
using cga::layout::MODE_GRAPHICS;  // 4: 320x200, four colours
using cga::layout::MODE_TEXT_40;   // 1: 40x25 colour text
using cga::layout::MODE_TEXT_80;   // 3: 80x25 colour text

// 00h: set video mode 1 (40x25 colour text), 3 (80x25 colour text) or
// 4 (320x200 four colours). Clears screen memory, shows page 0, puts the cursor
// at the top-left cell and brings the mode's own colours (mode 4: background 0,
// palette 1 intensified; text modes: border 0).
void set_video_mode(Machine& m, uint8_t mode);

// 02h: set cursor position on a page.
void set_cursor_position(Machine& m, uint8_t page, uint8_t row, uint8_t column);

// 06h / 07h: scroll a window up / down by `lines` (0 clears the window); the
// new lines are blanks with `attribute` (graphics mode: pixel value of the
// attribute's low bits is the fill).
void scroll_up(Machine& m, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
               uint8_t bottom, uint8_t right);
void scroll_down(Machine& m, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                 uint8_t bottom, uint8_t right);

// 09h: write character and attribute `count` times from the cursor on. The
// cursor stays. In graphics mode the attribute is the colour.
void write_char_attr(Machine& m, uint8_t character, uint8_t page, uint8_t attribute, uint16_t count);

// 0Ah: write character only. Graphics mode: the character's 8x8 pattern in
// `colour`, all other pixels of the cell 0; the patterns of codes 80h and
// above are those of the table vector 1Fh points to. Text mode: the
// attribute stays.
void write_char(Machine& m, uint8_t character, uint8_t page, uint8_t colour, uint16_t count);

// 0Bh: set colour palette. COLOUR_ID_BACKGROUND: background (graphics) or
// border (text) from the low four bits, intensified palette from bit 4;
// COLOUR_ID_PALETTE: the mode 4 palette from bit 0.
constexpr uint8_t COLOUR_ID_BACKGROUND = 0;
constexpr uint8_t COLOUR_ID_PALETTE = 1;
void set_colour_palette(Machine& m, uint8_t colour_id, uint8_t value);

// What the BIOS keeps about the display (for tests and hosts).
uint8_t video_mode(const Machine& m);

}  // namespace pc::bios
