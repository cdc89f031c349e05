// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen: the program's name in big letters with two pictures and
// the credit line, and a parade of the letters A to Z round the edge of the
// screen to a tune on the speaker, cycle after cycle, until a key is pressed.
#pragma once

#include <cstdint>

namespace kibo {

struct DataArea;

constexpr uint32_t NOTE_GAP_TICKS = 2;     // silence after each note
constexpr uint32_t TUNE_PAUSE_TICKS = 48;  // after the tune, before the wipe

// Needs graphics mode 4 with a clear screen, the big font spread and the
// letter size BIG. Returns once a key has been pressed, taken and let go,
// with the screen clear, the DrawPos at row 0, column 0 and the speaker off.
void show_title_screen(DataArea& d);

}  // namespace kibo
