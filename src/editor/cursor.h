// SPDX-License-Identifier: GPL-3.0-or-later
// Cursor movement over the line form, and scrolling of the text area.
#pragma once

namespace kibo {

struct DataArea;

void show_cursor(DataArea& d);
void move_left(DataArea& d);
void move_right(DataArea& d);
void move_up(DataArea& d);
void move_down(DataArea& d);
void scroll_text_up(DataArea& d);
void scroll_text_down(DataArea& d);

}  // namespace kibo
