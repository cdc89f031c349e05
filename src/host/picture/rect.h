// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of pixels, as the hosts' picture code passes them: parts of
// the screen image, and places in a window or on a canvas.
#pragma once

namespace host::picture {

// In screen pixels or in the host's (x, y at the top left).
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace host::picture
