// SPDX-License-Identifier: GPL-3.0-or-later
// Where a screen hands control when it is done. The main menu is a hub that
// never returns: its loop runs the screen each result names.
#pragma once

#include <cstdint>

namespace kibo {

enum class Next : uint8_t {
    MAIN_MENU,  // enter main_menu
    TOO_BIG,    // show_too_big, then main_menu
    QUIT,       // the program has ended through QUIT
};

// The exit code the program ends with: 0 through QUIT (or the window
// closed), STORY_LOST for a run in which a story could be neither saved nor
// kept as a recovery copy. Handed to DOS as its byte (end_program).
enum class ExitCode : uint8_t { ENDED = 0, STORY_LOST = 3 };

}  // namespace kibo
