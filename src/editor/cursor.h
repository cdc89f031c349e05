// Cursor movement over the line form, scrolling of the text area and the full
// redraw.
#pragma once

#include <cstdint>

namespace kibo {

struct DataArea;

void show_cursor(DataArea& d);
void move_left(DataArea& d);
void move_right(DataArea& d);
void move_up(DataArea& d);
void move_down(DataArea& d);
void scroll_text_up(DataArea& d);
void scroll_text_down(DataArea& d);
// Result byte of the engine: EDIT_FULL when the layout filled the buffer.
uint8_t redraw_story(DataArea& d);

}  // namespace kibo
