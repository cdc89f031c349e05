// Which parts of the screen changed between the image the window shows and
// the next one, so that only those are drawn and sent to the window: a
// cursor blink is one cell, a typed letter its own block.
#pragma once

#include <vector>

#include "host/sdl/picture_scaler.h"
#include "pc/cga/render.h"

namespace host::sdl {

// Rectangles of screen pixels that hold every difference. The screen is
// looked at in bands of one text row (8 lines); each band that changed gives
// the rectangle around its changes, and bands that changed one below the
// other are joined. Images of different sizes differ everywhere.
std::vector<Rect> changed_regions(const pc::cga::IndexedImage& before, const pc::cga::IndexedImage& now);

}  // namespace host::sdl
