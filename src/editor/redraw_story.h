// SPDX-License-Identifier: GPL-3.0-or-later
// The full redraw: the story laid out from the buffer's start in the current
// letter size and drawn, as opening it, F3 and PRINT do.
#pragma once

#include "editor/engine.h"

namespace kibo {

struct DataArea;

// Runs the typing engine over the whole story from the cursor at 0, with
// insert mode off for the layout and back as it was after. Result byte of
// the engine: EditResult::FULL when the layout filled the buffer, and then the
// cursor is not shown.
EditResult redraw_story(DataArea& d);

}  // namespace kibo
