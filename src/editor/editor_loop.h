// The editor screen: start steps, key loop, status line, F1 help, leaving.
#pragma once

#include <cstdint>

#include "shell/flow.h"

namespace kibo {

struct DataArea;

constexpr uint16_t PAGE_LINES = 55;

// Runs until Esc (Next::MAIN_MENU, story saved and cleared) or a full buffer
// (Next::TOO_BIG).
Next editor_loop(DataArea& d);
void draw_status_line(DataArea& d);
void editor_help(DataArea& d);
// The window was closed while the editor was open: keep the story as Esc would.
void editor_close(DataArea& d);

}  // namespace kibo
