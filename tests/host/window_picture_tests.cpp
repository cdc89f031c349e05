// SPDX-License-Identifier: GPL-3.0-or-later
// The window's picture without a display: where it stands, how the screen is
// scaled into it, and which parts of it are drawn again after a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/sdl/changed_regions.h"
#include "host/sdl/picture_fit.h"
#include "host/sdl/picture_scaler.h"

namespace host::sdl {

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}
std::ostream& operator<<(std::ostream& os, const Tap& t) { return os << t.first << "@" << t.weight; }

namespace {

TEST(PictureFitTest, FourByThreeCentredInABorderOfASixteenthThatGivesWayInSmallWindows) {
    const struct {
        int w, h;
        Rect picture;
    } cases[] = {
        {960, 720, {53, 40, 853, 640}},     // the default window
        {1920, 1080, {320, 60, 1280, 960}}, // wide: more border left and right
        {800, 1000, {45, 233, 710, 533}},   // tall: more above and below
        {340, 255, {10, 7, 320, 240}},      // too small for the whole border: the picture keeps 320x240
        {320, 240, {0, 0, 320, 240}},       // the smallest window: no border
        {200, 150, {0, 0, 200, 150}},       // made smaller still (no window manager to stop it)
        {0, 500, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.picture, fit_picture(c.w, c.h)) << c.w << "x" << c.h;
}

// How much of each screen pixel the window pixels take, added up.
std::vector<int> weight_of_each(const std::vector<Tap>& taps, int source) {
    std::vector<int> total(size_t(source), 0);
    for (const Tap& t : taps) {
        total[t.first] += t.weight;
        if (t.weight < FULL_WEIGHT) total[t.first + 1u] += FULL_WEIGHT - t.weight;
    }
    return total;
}

TEST(CoverageTapsTest, AWholeNumberScaleRepeatsEachPixelUnmixed) {
    const std::vector<Tap> taps = coverage_taps(200, 600);
    ASSERT_EQ(600u, taps.size());
    for (size_t i = 0; i < taps.size(); ++i) EXPECT_EQ((Tap{uint16_t(i / 3), FULL_WEIGHT}), taps[i]) << i;
}

// 200 lines shown 720 tall by taking the nearest line give lines of 4, 4, 3,
// 4 and 3 rows; by coverage every line weighs the same 3.6 rows.
TEST(CoverageTapsTest, EveryScreenPixelWeighsTheSameAtAnyScale) {
    const struct {
        int source, shown;
    } cases[] = {{200, 640}, {200, 720}, {320, 853}, {200, 213}, {320, 1137}, {200, 960}};
    for (const auto& c : cases) {
        const std::vector<Tap> taps = coverage_taps(c.source, c.shown);
        ASSERT_EQ(size_t(c.shown), taps.size());
        const double expected = double(c.shown) * FULL_WEIGHT / c.source;
        const std::vector<int> total = weight_of_each(taps, c.source);
        for (int s = 0; s < c.source; ++s)
            EXPECT_NEAR(expected, total[size_t(s)], 2.0) << c.source << " in " << c.shown << ", pixel " << s;
        // Only the window pixels on an edge between two screen pixels are mixed.
        const auto mixed = std::count_if(taps.begin(), taps.end(), [](const Tap& t) { return t.weight < FULL_WEIGHT; });
        EXPECT_LE(mixed, c.source) << c.source << " in " << c.shown;
    }
}

TEST(CoverageTapsTest, MadeSmallerEachPixelMixesTheTwoNearest) {
    const std::vector<Tap> taps = coverage_taps(640, 300);
    ASSERT_EQ(300u, taps.size());
    for (const Tap& t : taps) {
        EXPECT_GT(t.weight, 0);
        EXPECT_LT(t.first + (t.weight < FULL_WEIGHT ? 1 : 0), 640);
    }
    EXPECT_TRUE(coverage_taps(0, 10).empty());
    EXPECT_TRUE(coverage_taps(10, 0).empty());
}

pc::cga::IndexedImage image_of(int w, int h, uint8_t (*colour)(int x, int y)) {
    pc::cga::IndexedImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.pixels[size_t(y) * size_t(w) + size_t(x)] = colour(x, y);
    return image;
}

uint8_t pattern(int x, int y) { return uint8_t((x * 7 + y * 13 + (x / 5) * (y / 3)) % 16); }

struct Canvas {
    int w, h;
    std::vector<uint32_t> pixels;
    Canvas(int width, int height) : w(width), h(height), pixels(size_t(width) * size_t(height), 0xDEADBEEF) {}
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)]; }
    void draw(const PictureScaler& s, const pc::cga::IndexedImage& image, const Rect& r, const PixelFormat& f = {}) {
        s.draw(image, r, f, pixels.data(), size_t(w));
    }
};

TEST(PictureScalerTest, AtAWholeNumberScaleEachWindowPixelIsItsScreenPixel) {
    const pc::cga::IndexedImage image = image_of(320, 200, pattern);
    PictureScaler scaler;
    scaler.resize(320, 200, 960, 600);
    Canvas canvas(960, 600);
    canvas.draw(scaler, image, {0, 0, 960, 600});
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 960; ++x) {
            const pc::cga::Rgb c = pc::cga::PALETTE[pattern(x / 3, y / 3)];
            ASSERT_EQ((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b, canvas.at(x, y)) << x << "," << y;
        }
}

// A white line over a black one, 3.2 times as tall: the fourth row covers a
// fifth of the white line's height and four fifths of the black's.
TEST(PictureScalerTest, ARowAcrossTwoLinesMixesThemByWhatItCovers) {
    const pc::cga::IndexedImage image = image_of(320, 200, [](int, int y) { return uint8_t(y == 0 ? 15 : 0); });
    PictureScaler scaler;
    scaler.resize(320, 200, 960, 640);
    Canvas canvas(960, 640);
    canvas.draw(scaler, image, {0, 0, 960, 640}, {16, 8, 0, 0});
    EXPECT_EQ(0xFFFFFFu, canvas.at(5, 0));
    EXPECT_EQ(0xFFFFFFu, canvas.at(5, 2));
    EXPECT_EQ(0x333333u, canvas.at(5, 3));  // 255 / 5
    EXPECT_EQ(0x000000u, canvas.at(5, 4));
}

TEST(PictureScalerTest, PixelsArePackedAsTheWindowHoldsThem) {
    const pc::cga::IndexedImage image = image_of(320, 200, [](int, int) { return uint8_t(4); });  // red, AA 00 00
    PictureScaler scaler;
    scaler.resize(320, 200, 320, 200);
    Canvas canvas(320, 200);
    canvas.draw(scaler, image, {0, 0, 1, 1}, {0, 8, 16, 0xFF000000u});
    canvas.draw(scaler, image, {1, 0, 1, 1}, {16, 8, 0, 0});
    EXPECT_EQ(0xFF0000AAu, canvas.at(0, 0));
    EXPECT_EQ(0x00AA0000u, canvas.at(1, 0));
    EXPECT_EQ(0xDEADBEEFu, canvas.at(2, 0));  // nothing outside the part asked for
}

// Drawing only the span of what changed gives the picture a whole redraw gives.
TEST(PictureScalerTest, RedrawingTheSpanOfAChangeGivesTheWholePicture) {
    const struct {
        int source_w, shown_w, shown_h;
        Rect change;
    } cases[] = {
        {320, 853, 640, {40, 30, 8, 2}},    // a cursor's two lines, at 3.2
        {320, 853, 640, {0, 0, 16, 24}},    // a big letter in the corner
        {320, 1137, 853, {312, 192, 8, 8}}, // the last cell, full screen
        {320, 284, 213, {100, 100, 3, 3}},  // a small window, narrower than the screen
        {640, 853, 640, {600, 50, 40, 8}},  // the 80-column screen
    };
    for (const auto& c : cases) {
        const pc::cga::IndexedImage before = image_of(c.source_w, 200, pattern);
        pc::cga::IndexedImage after = before;
        for (int y = c.change.y; y < c.change.y + c.change.h; ++y)
            for (int x = c.change.x; x < c.change.x + c.change.w; ++x)
                after.pixels[size_t(y) * size_t(c.source_w) + size_t(x)] ^= 0x09;
        PictureScaler scaler;
        scaler.resize(c.source_w, 200, c.shown_w, c.shown_h);
        const Rect all{0, 0, c.shown_w, c.shown_h};
        Canvas partial(c.shown_w, c.shown_h), whole(c.shown_w, c.shown_h);
        partial.draw(scaler, before, all);
        const Rect span = scaler.shown_span(c.change);
        partial.draw(scaler, after, span);
        whole.draw(scaler, after, all);
        EXPECT_EQ(whole.pixels, partial.pixels) << c.shown_w << "x" << c.shown_h << " at " << c.change.x;
        EXPECT_LT(span.w * span.h, c.shown_w * c.shown_h / 50) << "the span is the change's, not the picture's";
    }
}

TEST(ChangedRegionsTest, ARectangleForEachRowOfTextThatChangedJoinedWhenTheyTouch) {
    const struct {
        const char* what;
        std::vector<Rect> changes;
        std::vector<Rect> regions;
    } cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{10, 20, 1, 1}}, {{10, 20, 1, 1}}},
        {"a text cursor", {{40, 30, 8, 2}}, {{40, 30, 8, 2}}},
        {"two rows apart", {{0, 0, 8, 8}, {100, 16, 8, 8}}, {{0, 0, 8, 8}, {100, 16, 8, 8}}},
        {"a big letter over three rows", {{32, 8, 16, 24}}, {{32, 8, 16, 24}}},
        {"two changes in one row", {{0, 40, 8, 8}, {300, 44, 8, 2}}, {{0, 40, 308, 8}}},
        {"rows one below the other", {{0, 0, 8, 8}, {200, 8, 8, 8}}, {{0, 0, 208, 16}}},
    };
    for (const auto& c : cases) {
        const pc::cga::IndexedImage before = image_of(320, 200, pattern);
        pc::cga::IndexedImage after = before;
        for (const Rect& r : c.changes)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) after.pixels[size_t(y) * 320 + size_t(x)] ^= 0x01;
        EXPECT_EQ(c.regions, changed_regions(before, after)) << c.what;
    }
}

TEST(ChangedRegionsTest, AnotherSizeOfScreenChangesEverything) {
    const pc::cga::IndexedImage narrow = image_of(320, 200, pattern), wide = image_of(640, 200, pattern);
    EXPECT_EQ((std::vector<Rect>{{0, 0, 640, 200}}), changed_regions(narrow, wide));
}

}  // namespace
}  // namespace host::sdl
