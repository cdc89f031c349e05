// SPDX-License-Identifier: GPL-3.0-or-later
// Story files: the file name from the current title, saving, loading with the
// reading rules, deleting, and the search for story files.
#pragma once

#include <array>
#include <cstdint>

namespace kibo {

struct DataArea;

// The result bytes of load_story and save_story.
enum class LoadResult : uint8_t {
    OK = 0,
    TOO_BIG = 1,
    UNREADABLE = 2,  // the file exists but cannot be read
};
enum class SaveResult : uint8_t { OK = 0, FAILED = 1 };

constexpr uint16_t READ_BLOCK_SIZE = 128;
constexpr std::array<char, 4> STORY_EXTENSION{'.', 'K', 'B', 'O'};  // no terminator
constexpr std::array<char, 6> STORY_PATTERN{'*', '.', 'K', 'B', 'O', '\0'};

void build_story_file_name(DataArea& d);
SaveResult save_story(DataArea& d);
LoadResult load_story(DataArea& d);
void delete_story(DataArea& d);
bool find_story_file(DataArea& d, uint8_t count);

}  // namespace kibo
