// SPDX-License-Identifier: GPL-3.0-or-later
// The story buffer with its layout metrics, and the editor's share of the
// data area.
#pragma once

#include <array>
#include <cstdint>

namespace kibo {

struct DataArea;

constexpr uint16_t STORY_BUFFER_SIZE = 28672;  // 7000h
constexpr uint8_t EMPTY_CELL = 0x00;
constexpr uint8_t PARAGRAPH_END = 0x0D;

// The constants of one letter size.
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

struct StoryState {
    std::array<uint8_t, STORY_BUFFER_SIZE> buffer{};
    // The editor's lines, kept while a fresh layout of the story is tried
    // before a save (would the story open again?).
    std::array<uint8_t, STORY_BUFFER_SIZE> kept_lines{};
    uint16_t cursor_index = 0;
    uint16_t screen_top = 0;
    LayoutMetrics metrics = BIG_METRICS;  // of the current LetterSize
    bool insert_mode = true;
    uint16_t page_start = 0;
    uint16_t page_end = 0;
    // The page label with the page number in its last two places: a copy of
    // the language's label, long enough for the longest one.
    std::array<uint8_t, 16> page_label{};
    bool editor_open = false;    // between the editor's start and its leaving
    bool story_changed = false;  // the child typed or deleted since the editor opened
    // A story was left neither saved nor copied to the recovery folder: the
    // program ends with ExitCode::STORY_LOST.
    bool story_lost = false;
};

// What an edit does to the story's codes: enough to give the story back as it
// stood before the edit when the edit fills the buffer.
enum class EditKind : uint8_t {
    LAYOUT,    // the full redraw lays the story out: no code changes
    INSERT,    // a code put in front of the cell
    OVERTYPE,  // a code written over the cell
    DELETE,    // the cell's code taken out
};

// State of one edit; set anew by every type_character and delete_character.
struct EngineState {
    uint16_t typed_cell = 0;
    uint16_t redraw_start = 0;
    uint16_t high_water = 0;
    uint16_t run_end = 0;
    uint16_t scan = 0;
    // The cell holding the code that followed the one Del removed: every shift
    // carries it along, so that the cursor stays in front of the same code.
    uint16_t follow_cell = 0;
    bool whole_layout = false;  // the full redraw is laying the story out, nothing was typed
    bool full = false;          // a shift would have passed the end, or FULL_MARK reached
    EditKind edit_kind = EditKind::LAYOUT;
    uint16_t edit_rank = 0;  // how many of the story's codes stand in front of the edited cell
    uint8_t edit_code = 0;   // OVERTYPE: the code written over; DELETE: the code taken out
    bool switching_size = false;  // the layout is that of a letter-size switch
};

// Every cell of the story buffer empty: the editor's leaving, the loading of a
// story and the library list (which borrows the buffer) start from it.
void clear_story(DataArea& d);

}  // namespace kibo
