// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's status line: the page label at the left, the insert
// indicator where the language puts it.
#pragma once

namespace kibo {

struct DataArea;

// Draws the whole line anew from the page label and the insert mode.
void draw_status_line(DataArea& d);

}  // namespace kibo
