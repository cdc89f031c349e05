// SPDX-License-Identifier: GPL-3.0-or-later
// F1 in the editor: the help pages, and the editor's screen back.
#pragma once

namespace kibo {

struct DataArea;

// Shows the help pages in BIG letters on the graphics screen, then brings the
// editor's screen of the current letter size back as it was and waits for
// the last key to be let go. The status line is the caller's to draw.
void editor_help(DataArea& d);

}  // namespace kibo
