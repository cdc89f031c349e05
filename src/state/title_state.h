// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen's share of the data area: where the letter parade and its
// tune have got to. Alive while the title screen runs.
#pragma once

#include <cstdint>

namespace kibo {

struct TitleState {
    uint8_t parade_index = 0;     // the next entry of PARADE_POSITIONS
    uint8_t parade_letter = 'A';  // the next letter to show
    uint8_t tune_position = 0;    // the note of TITLE_TUNE being played
};

}  // namespace kibo
