// The main menu and its screens, through scripts on the headless host.
#include <gtest/gtest.h>

#include "support/run_kibo.h"

namespace kibo {
namespace {

using testing::KiboRun;
using testing::run_kibo;
using testing::TempDir;

// A label with the marker over its dash reads as three unreadable cells
// (the dash and the cells either side) followed by the word.
TEST(Menu, FirstStartShowsTheSixItemsWithHelpHighlighted) {
    TempDir dir;
    const KiboRun run = run_kibo("screen\n", dir);
    EXPECT_EQ(0, run.exit_code) << run.output;
    ASSERT_EQ(1u, run.screens.size()) << run.output;
    const auto& s = run.screens[0];
    EXPECT_EQ(4, s.mode);
    EXPECT_EQ("MENU", s.at(4, 19, 4));
    EXPECT_EQ("???HELP", s.at(10, 5, 7));
    EXPECT_EQ("- WRITE", s.at(15, 6, 7));
    EXPECT_EQ("- LIBRARY", s.at(20, 6, 9));
    EXPECT_EQ("- PRINT", s.at(10, 28, 7));
    EXPECT_EQ("- DELETE", s.at(15, 28, 8));
    EXPECT_EQ("- QUIT", s.at(20, 28, 6));
}

TEST(Menu, DownAndSpaceWalkDownTheLeftColumnThenTheRight) {
    TempDir dir;
    const KiboRun run = run_kibo("key Down\nscreen\nkey Space Space\nscreen\nkey Up Up Up Up\nscreen\n", dir);
    ASSERT_EQ(3u, run.screens.size()) << run.output;
    EXPECT_EQ("???WRITE", run.screens[0].at(15, 5, 8));
    EXPECT_EQ("- HELP", run.screens[0].at(10, 6, 6));
    EXPECT_EQ("???PRINT", run.screens[1].at(10, 27, 8));
    EXPECT_EQ("???QUIT", run.screens[2].at(20, 27, 7));
}

TEST(Menu, EscOnTheWriteScreenGoesBackWithHelpHighlighted) {
    TempDir dir;
    const KiboRun run = run_kibo("key Down Enter\nscreen\nkey Esc\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const auto& write = run.screens[0];
    EXPECT_EQ("- WRITE", write.at(5, 17, 7));
    EXPECT_EQ("???NEW", write.at(12, 17, 6));
    EXPECT_EQ("- OLD", write.at(17, 18, 5));
    EXPECT_EQ("???HELP", run.screens[1].at(10, 5, 7));
}

TEST(Menu, PrintAsksForTheLetterSizeWithBigInBigLetters) {
    TempDir dir;
    const KiboRun run = run_kibo("key Up Up Up Enter\nscreen\nkey Esc\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const auto& s = run.screens[0];
    EXPECT_EQ("- PRINT", s.at(4, 17, 7));
    EXPECT_EQ("- LITTLE", s.at(10, 17, 8));
    // Big letters fill two columns and three rows. The marker covers the big
    // dash exactly (scan lines 6 to 8 of its cell), so that cell no longer
    // reads as a letter.
    EXPECT_EQ("??  B I G ", s.at(13, 17, 10));
    EXPECT_EQ("??        ", s.at(14, 17, 10));
    EXPECT_EQ("          ", s.at(15, 17, 10));
    EXPECT_EQ("???HELP", run.screens[1].at(10, 5, 7));
}

TEST(Menu, HeldEnterOpensTheWriteScreenAndChoosesNothingThereUntilReleased) {
    TempDir dir;
    const KiboRun run = run_kibo("key Down\npress Enter\nwait 40\nscreen\nrelease Enter\nwait 5\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    // The NEW/OLD marker is drawn only once the Enter is up.
    EXPECT_EQ("- WRITE", run.screens[0].at(5, 17, 7));
    EXPECT_EQ(" - NEW", run.screens[0].at(12, 17, 6));
    EXPECT_EQ("???NEW", run.screens[1].at(12, 17, 6));
}

TEST(Menu, QuitLeavesABlueEightyColumnScreenAndExitCodeZero) {
    TempDir dir;
    const KiboRun run = run_kibo("key Up Enter\nscreen\nscreenshot " + dir.file("quit.png") + "\n", dir);
    EXPECT_EQ(0, run.exit_code) << run.output;
    ASSERT_EQ(1u, run.screens.size()) << run.output;
    const auto& s = run.screens[0];
    EXPECT_EQ(3, s.mode);
    EXPECT_EQ(0, s.cursor_row);
    EXPECT_EQ(0, s.cursor_column);
    for (const auto& row : s.rows) EXPECT_EQ(std::string(80, ' '), row);
    int width = 0, height = 0;
    const auto pixels = testing::read_screenshot(dir.file("quit.png"), width, height);
    ASSERT_EQ(640, width);
    ASSERT_EQ(200, height);
    int blue = 0;
    for (uint8_t p : pixels) blue += p == 1;
    // Everything is blue but, at most, the text cursor in the top-left cell.
    EXPECT_GE(blue, 640 * 200 - 8 * 8);
}

TEST(Menu, TheEndOfTheScriptClosesTheWindowWithExitCodeZero) {
    TempDir dir;
    EXPECT_EQ(0, run_kibo("key Down\n", dir).exit_code);
}

}  // namespace
}  // namespace kibo
