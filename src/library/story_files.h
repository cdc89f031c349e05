// Story files: the file name from the current title, saving, loading with the
// reading rules, deleting, and the search for story files.
#pragma once

#include <array>
#include <cstdint>

namespace kibo {

struct DataArea;

constexpr uint8_t LOAD_OK = 0;
constexpr uint8_t LOAD_TOO_BIG = 1;
constexpr uint8_t LOAD_UNREADABLE = 2;  // the file exists but cannot be read

constexpr uint8_t SAVE_OK = 0;
constexpr uint8_t SAVE_FAILED = 1;

constexpr uint16_t READ_BLOCK_SIZE = 128;
constexpr std::array<char, 4> STORY_EXTENSION{'.', 'K', 'B', 'O'};  // no terminator
constexpr std::array<char, 6> STORY_PATTERN{'*', '.', 'K', 'B', 'O', '\0'};

void build_story_file_name(DataArea& d);
uint8_t save_story(DataArea& d);
uint8_t load_story(DataArea& d);
void delete_story(DataArea& d);
bool find_story_file(DataArea& d, uint8_t count);

}  // namespace kibo
