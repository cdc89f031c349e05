// SPDX-License-Identifier: GPL-3.0-or-later
// The story library's share of the data area: the current title, the story
// file's name and handle, where the last save or load stopped, and the title
// list.
#pragma once

#include <array>
#include <cstdint>

#include "pc/types.h"

namespace kibo {

constexpr uint16_t MAX_TITLE_LENGTH = 8;

// The current title. The draw-length byte stands right in front of the
// characters so that the title can be drawn as a PString.
struct StoryTitle {
    uint8_t draw_length = 0;
    std::array<uint8_t, MAX_TITLE_LENGTH> title_chars{};
    uint16_t title_length = 0;
};

// Where the last save_story stopped, and the DOS error it got (0 for a write
// that wrote less than asked).
enum class SaveStep : uint8_t { NONE, CREATE, WRITE, CLOSE };
struct SaveFailure {
    SaveStep step = SaveStep::NONE;
    uint16_t dos_error = 0;
};

// Why the last load_story gave LoadResult::UNREADABLE: the DOS error of the open,
// or of a read (`while_reading`).
struct LoadFailure {
    uint16_t dos_error = 0;
    bool while_reading = false;
};

struct LibraryState {
    StoryTitle current_title;
    std::array<char, 13> story_file_name{};
    uint16_t story_file_handle = 0;
    pc::FarPtr found_name;
    SaveFailure save_failure;
    std::array<char, 160> failure_text{};  // the last failure's reason as a line
    LoadFailure load_failure;
    // The last load_story read the story from its file; false for a new
    // story, whose file does not exist yet.
    bool story_file_found = false;
    // Title list state: 8-bit values compared as signed numbers.
    int8_t last_index = 0;
    int8_t window_span = 0;
    int8_t top_index = 0;
    int8_t bottom_index = 0;
    int8_t selected_index = 0;
    int8_t marker_row = 0;
};

}  // namespace kibo
