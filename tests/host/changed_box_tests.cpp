// SPDX-License-Identifier: GPL-3.0-or-later
// The one rectangle the web page puts on its canvas: around every change.
#include <gtest/gtest.h>

#include "host/picture/changed_regions.h"

namespace host::picture {
namespace {

pc::cga::IndexedImage blank(int width) {
    pc::cga::IndexedImage image;
    image.width = width;
    image.height = 200;
    image.pixels.assign(size_t(width) * 200, 1);
    return image;
}

TEST(ChangedBox, HoldsEveryChangeOrNothing) {
    const pc::cga::IndexedImage before = blank(320);
    pc::cga::IndexedImage after = before;
    EXPECT_TRUE(changed_box(before, after).empty());
    after.pixels[10 * 320 + 5] = 2;     // a row of text near the top
    after.pixels[150 * 320 + 300] = 3;  // and one far below, to the right
    EXPECT_EQ((Rect{5, 10, 296, 141}), changed_box(before, after));
    EXPECT_EQ((Rect{0, 0, 640, 200}), changed_box(before, blank(640))) << "another mode: all of it";
}

}  // namespace
}  // namespace host::picture
