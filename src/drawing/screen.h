// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing primitives of both letter sizes, the colour schemes, the block
// cursor, the status row and the screens of each letter size. Graphics mode 4
// is drawn straight into screen memory except for the 8x8 texts, which go
// through the BIOS.
#pragma once

#include <cstdint>

#include "state/types.h"

namespace kibo {

struct DataArea;

void draw_char(DataArea& d, uint8_t code);
void save_block_background(DataArea& d);
void draw_block_cursor(DataArea& d);
void erase_block_cursor(DataArea& d);
void place_text_cursor(DataArea& d);
void draw_text(DataArea& d, PString text, CellPos at);
void draw_big_text(DataArea& d, PString text, CellPos at);
void clear_screen(DataArea& d);
void apply_colour_scheme(DataArea& d);

// The row below the text area, where the editor keeps its status line.
constexpr uint8_t STATUS_ROW = 24;
// Leaves each cell's colours as the screen has them (LITTLE letters).
constexpr uint16_t KEEP_ATTRIBUTE = 0x100;

// Writes `text` on the status row from `column`, up to the grid's right edge,
// in the style of the current letter size: BIG through the BIOS in
// STATUS_COLOUR; LITTLE straight into the text cells, each with `attribute`
// or, for KEEP_ATTRIBUTE, with the colours the cell has.
void put_status_text(DataArea& d, PString text, uint8_t column, uint16_t attribute = KEEP_ATTRIBUTE);

// A text mode's whole screen: the mode set, every cell blank in `attribute`,
// and the border in `border`.
void set_up_text_screen(DataArea& d, uint8_t mode, uint8_t attribute, uint8_t border);

// The screen of the current letter size in the current colour scheme. LITTLE:
// text mode 1 with every cell in the scheme's attribute and the border from
// it. BIG: the scheme's background on the graphics screen in force (the
// palette stays as it is).
void set_up_letter_size_screen(DataArea& d);

// The graphics screen that the menu takes over: mode 4 on MENU_BACKGROUND,
// cleared.
void return_to_menu_screen(DataArea& d);

}  // namespace kibo
