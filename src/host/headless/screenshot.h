// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG of the screen as the monitor shows it: one image pixel per screen
// pixel (320x200 in modes 1 and 4, 640x200 in mode 3), no border. The text
// cursor is drawn, as in the phase of its blink when it is on.
#pragma once

#include <string>

#include "pc/display.h"

namespace host::headless {

// Returns false with a reason in `error` when the file cannot be written.
bool write_screenshot(const pc::DisplaySnapshot& display, const std::string& path, std::string& error);

}  // namespace host::headless
