// SPDX-License-Identifier: GPL-3.0-or-later
// The story buffer's two forms: where a cell is shown, the ways back to run
// form, and the letter-size switch of F3 and PRINT. The buffer itself and the
// layout metrics are shared state (state/story_state.h).
#pragma once

#include <cstdint>

#include "editor/engine.h"
#include "state/story_state.h"
#include "state/types.h"

namespace kibo {

struct DataArea;

void cell_to_screen(DataArea& d, uint16_t index);
void compact_story(DataArea& d);
// Moves every code of the buffer, in order, to the front: the run form of
// whatever the buffer holds, also of a layout stopped halfway, whose gaps and
// empty lines compact_story would take for the end of the story.
void gather_story(DataArea& d);
// The letter size and its metrics, nothing else.
void set_letter_size(DataArea& d, LetterSize size);
// Returns the engine's result byte: 0, or 1 when the new layout filled the
// buffer (the full-buffer handling has run; the caller leaves for the
// too-big screen). In the editor the letter size is then the old one again.
EditResult switch_letter_size(DataArea& d);

}  // namespace kibo
