// The beep as the speaker plays it: title entry refuses Left on an empty field.
#include <gtest/gtest.h>

#include <sstream>

#include "support/run_kibo.h"

namespace kibo {
namespace {

TEST(Beep, LeftOnAnEmptyTitleSoundsAbout896HzForAQuarterSecond) {
    testing::TempDir dir;
    const auto run = testing::run_kibo("key Down Enter\nkey Enter\nsounds\nkey Left\nwait 10\nsounds\n", dir);
    std::istringstream lines(run.output);
    long on_tick = -1, off_tick = -1;
    double hz = 0;
    std::string off;
    ASSERT_TRUE(lines >> on_tick >> hz) << run.output;
    ASSERT_TRUE(lines >> off_tick >> off) << run.output;
    EXPECT_NEAR(896.4, hz, 1.0);
    EXPECT_EQ("off", off);
    // 0.234 s is 4.3 ticks of 54.9 ms.
    EXPECT_GE(off_tick - on_tick, 4);
    EXPECT_LE(off_tick - on_tick, 5);
}

}  // namespace
}  // namespace kibo
