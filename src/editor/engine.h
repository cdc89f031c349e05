// SPDX-License-Identifier: GPL-3.0-or-later
// The typing engine: inserting, overwriting and deleting in line form, word
// wrap, pulling text up, and the redraw of the changed cells.
#pragma once

#include <cstdint>

namespace kibo {

struct DataArea;

constexpr uint16_t FULL_MARK = 28544;

// The result byte of an edit, of a layout and of a letter-size switch.
enum class EditResult : uint8_t {
    DONE = 0,
    FULL = 1,  // the buffer is full: mode 4, blue, cleared; show_too_big next
};

// Both leave the changed cells redrawn, cursor_index set and the DrawPos on
// its place; the caller shows the cursor. type_character puts the cursor right
// after the typed code (a paragraph end typed in a visible cell: on the next
// line's first cell); delete_character puts it in front of the code that
// followed the deleted one, on the same cell unless the layout moved it.
EditResult type_character(DataArea& d, uint8_t code);
EditResult delete_character(DataArea& d);

// The two ways the engine moves text. open_cell reports false, moving nothing,
// when the run reaches the buffer's last cell: the buffer is then full.
bool open_cell(DataArea& d, uint16_t p);
void close_cell(DataArea& d, uint16_t p);
void layout_pass(DataArea& d, uint16_t p);
void pull_up(DataArea& d);

// The end of an edit or layout that filled the buffer: what is kept of the
// story (keep_filled_story), then graphics mode 4 on MENU_BACKGROUND with a
// cleared screen.
void buffer_full(DataArea& d);

// Lays the story out from run form in the current size, as opening it does,
// without drawing; whether the layout stays below FULL_MARK. The buffer is
// left in run form again.
bool lays_out_below_full_mark(DataArea& d);

}  // namespace kibo
