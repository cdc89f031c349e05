// SPDX-License-Identifier: GPL-3.0-or-later
// The list of saved titles: collected from the story files into the story
// buffer, six rows at a time, with a marker on the selected title.
#pragma once

#include <array>
#include <cstdint>

#include "state/types.h"

namespace kibo {

struct DataArea;

// The result byte of choose_title: a title was chosen and is the current
// title, or none was (Esc, or no story saved).
enum class ListResult : uint8_t { CHOSEN = 0, NONE = 1 };

// A TitleListEntry: a PString of 11 bytes, length 10, "- " and the file's
// base name padded with blanks to 8. Entry i lies 11 * i bytes into the
// StoryBuffer.
constexpr uint16_t TITLE_ENTRY_SIZE = 11;
constexpr uint8_t TITLE_ENTRY_LENGTH = 10;
constexpr uint16_t TITLE_LIST_CAPACITY = 128;  // the indexes are signed bytes
constexpr uint8_t LIST_WINDOW_ROWS = 6;

constexpr std::array<DrawPos, LIST_WINDOW_ROWS> LIST_MARKER_POSITIONS{
    {{2000, 33}, {2640, 33}, {3280, 33}, {3920, 33}, {4560, 33}, {5200, 33}}};

ListResult choose_title(DataArea& d);

}  // namespace kibo
