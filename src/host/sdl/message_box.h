// SPDX-License-Identifier: GPL-3.0-or-later
// A message box on the desktop, for a fault that stops the program before
// its window opens, when a person who started it from the desktop's menu
// has no terminal to read it on. Nothing here needs SDL's headers.
#pragma once

#include <string>

namespace host::sdl {

// Shows the box, with one button that closes it (Enter and Esc do too), and
// returns when it is closed; false when there is no display to show it on.
bool show_message_box(const std::string& title, const std::string& message, const std::string& button);

}  // namespace host::sdl
