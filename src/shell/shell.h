// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the main menu hub and its screens, and shutdown.
#pragma once

#include <cstdint>

#include "state/flow.h"

namespace kibo {

struct DataArea;

constexpr uint16_t LIBRARY_LIMIT = 50;
constexpr uint32_t DELETED_PAUSE_TICKS = 91;

enum class MenuItem : uint8_t { HELP = 0, WRITE, LIBRARY, PRINT, DELETE, QUIT };

// The whole program: start-up, the menu hub until QUIT. Returns the exit code.
int run_program(DataArea& d);

Next main_menu(DataArea& d);
Next show_too_big(DataArea& d);

}  // namespace kibo
