// Reading the story buffer by index inside the editor: cells past the end read
// as empty, so searches for an empty cell always end inside the buffer or
// just behind it.
#pragma once

#include <cstdint>
#include <cstring>

#include "state/data_area.h"

namespace kibo {

inline uint8_t cell(const DataArea& d, uint32_t i) {
    return i < STORY_BUFFER_SIZE ? d.story.buffer[i] : EMPTY_CELL;
}

inline bool is_empty(const DataArea& d, uint32_t i) { return cell(d, i) == EMPTY_CELL; }

inline bool is_spill(const DataArea& d, uint32_t i) {
    return i % d.story.metrics.line_stride == d.story.metrics.line_columns;
}

inline uint16_t line_start(const DataArea& d, uint16_t i) {
    return uint16_t(i - i % d.story.metrics.line_stride);
}

// The first empty cell at or after i; STORY_BUFFER_SIZE when the rest of the
// buffer is full.
inline uint16_t first_empty_from(const DataArea& d, uint16_t i) {
    if (i >= STORY_BUFFER_SIZE) return STORY_BUFFER_SIZE;
    const void* found = std::memchr(&d.story.buffer[i], EMPTY_CELL, size_t(STORY_BUFFER_SIZE - i));
    if (found == nullptr) return STORY_BUFFER_SIZE;
    return uint16_t(static_cast<const uint8_t*>(found) - d.story.buffer.data());
}

// The first non-empty cell at or after i; STORY_BUFFER_SIZE when there is none.
inline uint16_t first_code_from(const DataArea& d, uint16_t i) {
    while (i < STORY_BUFFER_SIZE && d.story.buffer[i] == EMPTY_CELL) ++i;
    return i;
}

}  // namespace kibo
