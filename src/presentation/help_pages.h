// SPDX-License-Identifier: GPL-3.0-or-later
// The three help pages: the cursor and the arrows, the special keys, Ins and
// Del. Shown by HELP on the main menu and by F1 in the editor.
#pragma once

namespace kibo {

struct DataArea;

// Needs graphics mode 4 with a clear screen. Each page waits until every key
// is let go, then for one key: Esc leaves on pages 1 and 2, any other key
// (one without a character code too) turns the page, and any key leaves page
// 3. Returns with the last page shown still on the screen and the key taken.
void show_help_pages(DataArea& d);

}  // namespace kibo
