// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the story buffer by index inside the editor: cells past the end read
// as empty, so searches for an empty cell always end inside the buffer or
// just behind it.
#pragma once

#include <algorithm>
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

// How many codes (non-empty cells) stand before cell p: its place in the run
// form. Tallied in blocks of 255 cells in one byte, which compilers turn into
// vector code (a few microseconds for the whole buffer, a tenth of a plain
// count).
inline uint16_t codes_before(const DataArea& d, uint16_t p) {
    uint32_t empty = 0;
    for (uint32_t i = 0; i < p;) {
        const uint32_t end = std::min<uint32_t>(p, i + 255);
        uint8_t block = 0;
        for (; i < end; ++i) block = uint8_t(block + (d.story.buffer[i] == EMPTY_CELL ? 1 : 0));
        empty += block;
    }
    return uint16_t(p - empty);
}

// The first non-empty cell at or after i; STORY_BUFFER_SIZE when there is none.
inline uint16_t first_code_from(const DataArea& d, uint16_t i) {
    while (i < STORY_BUFFER_SIZE && d.story.buffer[i] == EMPTY_CELL) ++i;
    return i;
}

}  // namespace kibo
