// SPDX-License-Identifier: GPL-3.0-or-later
// Clearing the story buffer.
#include "state/story_state.h"

#include "state/data_area.h"

namespace kibo {

void clear_story(DataArea& d) { d.story.buffer.fill(EMPTY_CELL); }

}  // namespace kibo
