// The beep as the speaker plays it: title entry refuses Left on an empty field.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kibo
