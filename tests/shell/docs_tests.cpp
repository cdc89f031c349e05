// SPDX-License-Identifier: GPL-3.0-or-later
// The screenshots under docs/ show what the program draws today, and its
// printed pages what it prints.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/run_kibo.h"

namespace kibo {
namespace {

bool spanish() { return std::string(KIBO_TEST_LANGUAGE) == "es"; }

// The pictures of docs/ that this build's program makes (the Spanish one's
// are named es-*), made afresh by the script into `out`.
bool make_screenshots(const testing::TempDir& out) {
    const std::string command = std::string(spanish() ? "KIBO_ES='" : "KIBO='") + testing::test_program() + "' '" +
                                KIBO_SOURCE_DIR + "/scripts/make-screenshots' --only " + KIBO_TEST_LANGUAGE + " '" +
                                out.path() + "' >/dev/null";
    return std::system(command.c_str()) == 0;
}

// The pixels of a PNG that are ink (darker than mid-grey), row by row.
std::vector<bool> ink_of(const std::string& png, int& width, int& height) {
    std::vector<bool> ink;
    for (const uint32_t pixel : testing::read_png(png, width, height)) ink.push_back(((pixel >> 8) & 0xFF) < 128);
    return ink;
}

TEST(Docs, ScreenshotsAreUpToDate) {
    testing::TempDir out;
    ASSERT_TRUE(make_screenshots(out));
    const std::vector<const char*> english = {"title-screen.png", "main-menu.png",    "help-page-1.png",
                                              "help-page-2.png",  "help-page-3.png",  "write-screen.png",
                                              "print-screen.png", "editor-big.png"};
    const std::vector<const char*> spanish_ones = {"es-title-screen.png", "es-main-menu.png", "es-help-page-1.png",
                                                   "es-editor-big.png", "es-editor-little.png"};
    for (const char* name : spanish() ? spanish_ones : english) {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        const auto fresh = testing::read_screenshot(out.file(name), w1, h1);
        const auto kept = testing::read_screenshot(std::string(KIBO_SOURCE_DIR) + "/docs/" + name, w2, h2);
        ASSERT_EQ(320, w1) << name;
        EXPECT_TRUE(w1 == w2 && h1 == h2 && fresh == kept)
            << "docs/" << name << " is out of date: run scripts/make-screenshots";
    }
}

// The pages are rendered by the PDF tools of the system, whose smoothing of a
// dot's edge may differ from one version to the next; what matters is where
// the ink is. A letter more, less or moved on the page differs in more than
// the quarter of a percent of its ink allowed here.
TEST(Docs, PrintedPagesAreUpToDate) {
    if (spanish()) GTEST_SKIP() << "docs/ shows the English program's prints";
    testing::TempDir out;
    ASSERT_TRUE(make_screenshots(out));
    struct Page {
        const char* name;
        int width;
    };
    // Letter pages at 100 dots an inch, and the close-up of the ink.
    for (const Page& page : {Page{"print-little.png", 850}, Page{"print-big.png", 850}, Page{"print-big-closeup.png", 300}}) {
        const char* name = page.name;
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        const auto fresh = ink_of(out.file(name), w1, h1);
        const auto kept = ink_of(std::string(KIBO_SOURCE_DIR) + "/docs/" + name, w2, h2);
        ASSERT_EQ(page.width, w1) << name;
        ASSERT_TRUE(w1 == w2 && h1 == h2) << "docs/" << name << " is out of date: run scripts/make-screenshots";
        size_t ink = 0, differing = 0;
        for (size_t i = 0; i < fresh.size(); ++i) {
            ink += fresh[i];
            differing += fresh[i] != kept[i];
        }
        EXPECT_GT(ink, 2000u) << name << " shows the story";
        EXPECT_LE(differing, ink / 400) << "docs/" << name << " is out of date: run scripts/make-screenshots";
    }
}

}  // namespace
}  // namespace kibo
