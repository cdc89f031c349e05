// The screenshots under docs/ show what the program draws today.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/run_kibo.h"

namespace kibo {
namespace {

TEST(Docs, ScreenshotsAreUpToDate) {
    if (std::string(KIBO_TEST_LANGUAGE) != "en") GTEST_SKIP() << "docs/ shows the English program";
    testing::TempDir out;
    const std::string command = std::string("KIBO='") + testing::test_program() + "' '" + KIBO_SOURCE_DIR +
                                "/scripts/make-screenshots' '" + out.path() + "' >/dev/null";
    ASSERT_EQ(0, std::system(command.c_str()));
    for (const char* name : {"title-screen.png", "main-menu.png", "help-page-1.png", "help-page-2.png",
                             "help-page-3.png", "write-screen.png", "print-screen.png"}) {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        const auto fresh = testing::read_screenshot(out.file(name), w1, h1);
        const auto kept = testing::read_screenshot(std::string(KIBO_SOURCE_DIR) + "/docs/" + name, w2, h2);
        ASSERT_EQ(320, w1) << name;
        EXPECT_TRUE(w1 == w2 && h1 == h2 && fresh == kept)
            << "docs/" << name << " is out of date: run scripts/make-screenshots";
    }
}

}  // namespace
}  // namespace kibo
