// SPDX-License-Identifier: GPL-3.0-or-later
// The editor screen: start steps, key loop, the page window, leaving.
#pragma once

#include <cstdint>

#include "editor/engine.h"
#include "pc/types.h"
#include "state/flow.h"

namespace kibo {

struct DataArea;

constexpr uint16_t PAGE_LINES = 55;

// Runs until Esc (Next::MAIN_MENU, story saved and cleared) or a full buffer
// (Next::TOO_BIG).
Next editor_loop(DataArea& d);
// The window was closed while the editor was open: keep the story as Esc
// would, or, when it cannot be saved, as a recovery copy.
void editor_close(DataArea& d);

// The pieces of the loop, for the loop itself and for tests that drive the
// editor key by key.
enum class KeyOutcome : uint8_t {
    STAY,   // back to the page check and the next key
    LEAVE,  // Esc: saved, cleared, mode 4 on MENU_BACKGROUND
    FULL,   // the buffer became full: show_too_big next
};
// The start steps from the screen set-up to the page reset; EditResult::FULL when the
// story's layout filled the buffer.
EditResult editor_start(DataArea& d);
void page_check(DataArea& d);
KeyOutcome editor_key(DataArea& d, pc::KeyCode key);

}  // namespace kibo
