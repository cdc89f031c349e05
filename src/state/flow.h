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

}  // namespace kibo
