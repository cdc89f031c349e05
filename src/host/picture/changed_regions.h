// SPDX-License-Identifier: GPL-3.0-or-later
// Which parts of the screen changed between the picture a host shows and
// the next one, so that only those are drawn and sent on: a cursor blink is
// one cell, a typed letter its own block. The window and the web page both
// draw only these.
#pragma once

#include <vector>

#include "host/picture/rect.h"
#include "pc/cga/render.h"

namespace host::picture {

// Rectangles of screen pixels that hold every difference. The screen is
// looked at in bands of one text row (8 lines); each band that changed gives
// the rectangle around its changes, and bands that changed one below the
// other are joined. Images of different sizes differ everywhere.
std::vector<Rect> changed_regions(const pc::cga::IndexedImage& before, const pc::cga::IndexedImage& now);

// The one rectangle around them all; empty when nothing changed.
Rect changed_box(const pc::cga::IndexedImage& before, const pc::cga::IndexedImage& now);

}  // namespace host::picture
