// SPDX-License-Identifier: GPL-3.0-or-later
// The changed rectangles of two screen images.
#include "host/picture/changed_regions.h"

#include <algorithm>
#include <cstring>

namespace host::picture {
namespace {

// Compares two indexed images band by band and reports where they differ. band_changes shrinks a
// band to the box around its differences, changed_regions walks the bands downwards and grows the
// last box while neighbouring bands keep changing, and changed_box folds that list into one
// rectangle. Nothing is kept between calls.
constexpr int BAND_LINES = 8;  // a text row, and a third of a big letter

// The rectangle around the differences in lines [y0, y1); empty when none.
Rect band_changes(const pc::cga::IndexedImage& before, const pc::cga::IndexedImage& now, int y0, int y1) {
    const size_t width = size_t(now.width);
    int left = now.width, right = 0, top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* a = &before.pixels[size_t(y) * width];
        const uint8_t* b = &now.pixels[size_t(y) * width];
        if (std::memcmp(a, b, width) == 0) continue;
        // memcmp has found a difference in this line, so both scans stop without a bounds check.
        // With pixels 5 and 9 changed, x0 ends at 5 and x1 at 10, one past the last.
        int x0 = 0, x1 = now.width;
        while (a[x0] == b[x0]) ++x0;
        while (a[x1 - 1] == b[x1 - 1]) --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    // With no differing line, left is still the width and right still 0.
    if (left >= right) return {};
    return {left, top, right - left, bottom - top};
}

Rect joined(const Rect& a, const Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<Rect> changed_regions(const pc::cga::IndexedImage& before, const pc::cga::IndexedImage& now) {
    // band_changes indexes both images with now's width, so they must match in shape before it
    // runs.
    if (before.width != now.width || before.height != now.height || before.pixels.size() != now.pixels.size())
        return {{0, 0, now.width, now.height}};
    std::vector<Rect> regions;
    bool joins_last = false;  // the band above changed too
    for (int y = 0; y < now.height; y += BAND_LINES) {
        const Rect r = band_changes(before, now, y, std::min(y + BAND_LINES, now.height));
        if (r.empty()) {
            joins_last = false;
            continue;
        }
        // The joined box may cover unchanged pixels: {0,0,8,8} and {100,8,8,8} become
        // {0,0,108,16}.
        if (joins_last)
            regions.back() = joined(regions.back(), r);
        else
            regions.push_back(r);
        joins_last = true;
    }
    return regions;
}

Rect changed_box(const pc::cga::IndexedImage& before, const pc::cga::IndexedImage& now) {
    const std::vector<Rect> regions = changed_regions(before, now);
    if (regions.empty()) return {};
    Rect box = regions.front();
    for (const Rect& r : regions) box = joined(box, r);
    return box;
}

}  // namespace host::picture
