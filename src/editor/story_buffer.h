// The story buffer, its two forms and the layout metrics of the letter sizes.
#pragma once

#include <cstdint>

#include "screen/types.h"

namespace kibo {

struct DataArea;

constexpr uint16_t STORY_BUFFER_SIZE = 28672;  // 7000h
constexpr uint8_t EMPTY_CELL = 0x00;
constexpr uint8_t PARAGRAPH_END = 0x0D;

struct LayoutMetrics {
    uint16_t line_stride;
    uint16_t line_columns;
    uint16_t row_bytes;
    uint16_t cell_bytes;
    uint16_t text_limit;
    uint16_t last_text_row;
    uint16_t bottom_row_cells;
    uint16_t scroll_count;
};

constexpr LayoutMetrics BIG_METRICS{21, 20, 960, 4, 7680, 6720, 147, 3360};
constexpr LayoutMetrics LITTLE_METRICS{41, 40, 80, 2, 1920, 1840, 943, 0};

void clear_story(DataArea& d);
void cell_to_screen(DataArea& d, uint16_t index);
void compact_story(DataArea& d);
// Moves every code of the buffer, in order, to the front: the run form of
// whatever the buffer holds, also of a layout stopped halfway, whose gaps and
// empty lines compact_story would take for the end of the story.
void gather_story(DataArea& d);
// Returns the engine's result byte: 0, or 1 when the new layout filled the
// buffer (the full-buffer handling has run; the caller leaves for the
// too-big screen).
uint8_t switch_letter_size(DataArea& d);

}  // namespace kibo
