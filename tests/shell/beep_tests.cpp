// SPDX-License-Identifier: GPL-3.0-or-later
// The beep as the speaker plays it: title entry refuses Left on an empty field.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_kibo.h"

namespace kibo {
namespace {

TEST(Beep, LeftOnAnEmptyTitleSoundsAbout896HzForAQuarterSecond) {
    testing::TempDir dir;
    const auto run = testing::run_kibo("key Down Enter\nkey Enter\nsounds\nkey Left\nwait 10\nsounds\n", dir);
    // The output of the second `sounds`: the last two changes (the first
    // holds the title tune's note that the key ended).
    std::istringstream lines(run.output);
    std::vector<std::string> changes;
    for (std::string line; std::getline(lines, line);) changes.push_back(line);
    ASSERT_GE(changes.size(), 2u) << run.output;
    std::istringstream on_line(changes[changes.size() - 2]), off_line(changes.back());
    long on_tick = -1, off_tick = -1;
    double hz = 0;
    std::string off;
    ASSERT_TRUE(on_line >> on_tick >> hz) << run.output;
    ASSERT_TRUE(off_line >> off_tick >> off) << run.output;
    EXPECT_NEAR(896.4, hz, 1.0);
    EXPECT_EQ("off", off);
    // 0.234 s is 4.3 ticks of 54.9 ms.
    EXPECT_GE(off_tick - on_tick, 4);
    EXPECT_LE(off_tick - on_tick, 5);
}

// A key held in a full title beeps at every repeat, and each beep lasts
// longer than a repeat: the key is let go when the script says all the same,
// the beeps stop, and the run ends.
TEST(Beep, AKeyHeldOnAFullTitleIsLetGoOnTime) {
    testing::TempDir dir;
    const auto run = testing::run_kibo(
        "key Down Enter\nkey Enter\ntype ABCDEFGH\npress b\nwait 25\nrelease b\nwait 40\nsounds\nwait 40\n"
        "sounds\nscreen\n",
        dir);
    EXPECT_EQ(0, run.exit_code) << run.output.substr(0, 400);
    ASSERT_EQ(1u, run.screens.size()) << run.output.substr(0, 400);
    EXPECT_NE(std::string::npos, run.screens[0].rows[14].find("A B C D E F G H")) << run.screens[0].rows[14];
    // The first `sounds` tells the beeps, the second finds them over.
    const size_t second = run.output.find("mode ");
    const std::string beeps = run.output.substr(0, second);
    EXPECT_GT(std::count(beeps.begin(), beeps.end(), '\n'), 10);
    EXPECT_EQ(std::string::npos, beeps.find("dropped"));
}

}  // namespace
}  // namespace kibo
