// SPDX-License-Identifier: GPL-3.0-or-later
// The outline of the ink of overlapping dots: closed loops of arcs, each on
// the edge of the union and nowhere inside it, a hole as a loop of its own
// the other way round, on the printer's own dot grid and ink.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "devices/printer/geometry.h"
#include "devices/printer/ink_outline.h"

namespace devices::printer::testing {
namespace {

constexpr double R = DOT_DIAMETER_IN / 2;
constexpr double ACROSS = 1.0 / 60, DOWN = 1.0 / 72;  // single-density columns, pins

DotCentre end_of(const InkArc& a, double angle) { return {a.x + R * std::cos(angle), a.y + R * std::sin(angle)}; }

// The area inside a loop, with its sign (the loops around ink one way, holes
// the other), from the loop's points taken along its arcs.
double signed_area(const InkLoop& loop) {
    double area = 0;
    for (const InkArc& a : loop)
        for (int k = 0; k < 64; ++k) {
            const DotCentre p = end_of(a, a.from + (a.to - a.from) * k / 64);
            const DotCentre q = end_of(a, a.from + (a.to - a.from) * (k + 1) / 64);
            area += (p.x * q.y - q.x * p.y) / 2;
        }
    return area;
}

// Every loop closes, each arc ends where the next begins, and no point of an
// arc is inside any dot.
void expect_an_outline(const std::vector<InkLoop>& loops, const std::vector<DotCentre>& dots) {
    for (const InkLoop& loop : loops) {
        ASSERT_FALSE(loop.empty());
        for (size_t k = 0; k < loop.size(); ++k) {
            const InkArc& a = loop[k];
            const InkArc& next = loop[(k + 1) % loop.size()];
            const DotCentre end = end_of(a, a.to), start = end_of(next, next.from);
            EXPECT_NEAR(0, std::hypot(end.x - start.x, end.y - start.y), 1e-9) << "arc " << k;
            EXPECT_GT(a.to, a.from);
            const DotCentre middle = end_of(a, (a.from + a.to) / 2);
            for (const DotCentre& d : dots) EXPECT_GE(std::hypot(middle.x - d.x, middle.y - d.y), R * (1 - 1e-9));
        }
    }
}

std::vector<DotCentre> block(int columns, int pins, bool hollow = false) {
    std::vector<DotCentre> dots;
    for (int c = 0; c < columns; ++c)
        for (int p = 0; p < pins; ++p)
            if (!hollow || c == 0 || p == 0 || c == columns - 1 || p == pins - 1) dots.push_back({c * ACROSS, p * DOWN});
    return dots;
}

TEST(InkOutline, ALoneDotIsItsOwnCircle) {
    const std::vector<DotCentre> dot{{0.5, 0.25}};
    const auto loops = ink_outline(dot, R);
    ASSERT_EQ(1u, loops.size());
    ASSERT_EQ(1u, loops[0].size());
    EXPECT_NEAR(2 * std::numbers::pi, loops[0][0].to - loops[0][0].from, 1e-12);
    EXPECT_NEAR(std::numbers::pi * R * R, std::abs(signed_area(loops[0])), std::numbers::pi * R * R / 200);
}

// The grid's neighbours overlap, down, across and corner to corner: a block
// of dots is one loop with no hole, its inner dots add nothing to it, and a
// dot on its edge one arc (a line of dots: two, one on each side, and one
// at each end).
TEST(InkOutline, ABlockOfDotsIsOneLoopAroundItsEdgeDots) {
    struct Case {
        int columns, pins;
        size_t arcs;
    };
    for (const Case& c : {Case{2, 1, 2}, Case{1, 9, 16}, Case{2, 2, 4}, Case{3, 3, 8}, Case{16, 8, 44}}) {
        SCOPED_TRACE(::testing::Message() << c.columns << " x " << c.pins);
        const std::vector<DotCentre> dots = block(c.columns, c.pins);
        const auto loops = ink_outline(dots, R);
        ASSERT_EQ(1u, loops.size());
        expect_an_outline(loops, dots);
        EXPECT_EQ(c.arcs, loops[0].size());
    }
}

// A ring of dots around an empty middle: the ink's loop, and the hole's the
// other way round; the same dot given twice changes nothing.
TEST(InkOutline, AHoleIsALoopTheOtherWayRound) {
    std::vector<DotCentre> dots = block(6, 6, true);
    dots.push_back(dots.front());
    const auto loops = ink_outline(dots, R);
    ASSERT_EQ(2u, loops.size());
    expect_an_outline(loops, dots);
    const double a = signed_area(loops[0]), b = signed_area(loops[1]);
    EXPECT_LT(a * b, 0) << "opposite ways round";
    const double ink = std::max(std::abs(a), std::abs(b)), hole = std::min(std::abs(a), std::abs(b));
    EXPECT_NEAR(4 * ACROSS * 4 * DOWN, hole, 4 * ACROSS * 4 * DOWN / 2) << "about the empty 4 x 4";
    EXPECT_GT(ink, 6 * ACROSS * 6 * DOWN);
}

// Random patterns of a bit-image chunk and of the text grid (half-dot
// columns, struck twice): always closed loops on the edge of the ink.
TEST(InkOutline, RandomDotsGiveClosedLoopsOnTheEdge) {
    std::mt19937 random(7);
    for (const double pitch : {ACROSS, 1.0 / 120}) {
        for (int round = 0; round < 40; ++round) {
            std::vector<DotCentre> dots;
            for (int c = 0; c < 16; ++c)
                for (int p = 0; p < 9; ++p)
                    if (random() % 3 == 0) dots.push_back({c * pitch, p * DOWN});
            expect_an_outline(ink_outline(dots, R), dots);
        }
    }
}

}  // namespace
}  // namespace devices::printer::testing
