// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu and its screens, through scripts on the headless host.
#include <gtest/gtest.h>

#include "state/language.h"
#include "support/run_kibo.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

using testing::KiboRun;
using testing::run_kibo;
using testing::TempDir;

const auto& MENU = TEXTS.menu;
const auto& WRITE = TEXTS.write_screen;
const auto& SIZES = TEXTS.print_screen;

// Whether `screen` shows `label` from (row, column).
::testing::AssertionResult label_at(const testing::ScreenText& screen, PString label, uint8_t row, uint8_t column) {
    return testing::shows(screen, label, {row, column});
}

// A label with the marker over its dash reads as three unreadable cells
// (the dash and the cells either side) followed by the word.
::testing::AssertionResult marked_at(const testing::ScreenText& screen, PString label, int row, int column) {
    const std::string there = screen.at(row, column - 1, label[0] + 1);
    if (there == testing::marked(label)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << row << ", " << column << ") shows \"" << there << "\", not \""
                                         << testing::marked(label) << "\"";
}

TEST(Menu, FirstStartShowsTheSixItemsWithHelpHighlighted) {
    TempDir dir;
    const KiboRun run = run_kibo("screen\n", dir);
    EXPECT_EQ(0, run.exit_code) << run.output;
    ASSERT_EQ(1u, run.screens.size()) << run.output;
    const auto& s = run.screens[0];
    EXPECT_EQ(4, s.mode);
    EXPECT_TRUE(label_at(s, MENU.msg_menu.text, 4, 19));
    EXPECT_TRUE(marked_at(s, MENU.msg_help_choice.text, 10, 6));
    EXPECT_TRUE(label_at(s, MENU.msg_write_choice.text, 15, 6));
    EXPECT_TRUE(label_at(s, MENU.msg_library_choice.text, 20, 6));
    EXPECT_TRUE(label_at(s, MENU.msg_print_choice.text, 10, 28));
    EXPECT_TRUE(label_at(s, MENU.msg_delete_choice.text, 15, 28));
    EXPECT_TRUE(label_at(s, MENU.msg_quit_choice.text, 20, 28));
}

TEST(Menu, DownAndSpaceWalkDownTheLeftColumnThenTheRight) {
    TempDir dir;
    const KiboRun run = run_kibo("key Down\nscreen\nkey Space Space\nscreen\nkey Up Up Up Up\nscreen\n", dir);
    ASSERT_EQ(3u, run.screens.size()) << run.output;
    EXPECT_TRUE(marked_at(run.screens[0], MENU.msg_write_choice.text, 15, 6));
    EXPECT_TRUE(label_at(run.screens[0], MENU.msg_help_choice.text, 10, 6));
    EXPECT_TRUE(marked_at(run.screens[1], MENU.msg_print_choice.text, 10, 28));
    EXPECT_TRUE(marked_at(run.screens[2], MENU.msg_quit_choice.text, 20, 28));
}

TEST(Menu, EscOnTheWriteScreenGoesBackWithHelpHighlighted) {
    TempDir dir;
    const KiboRun run = run_kibo("key Down Enter\nscreen\nkey Esc\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const auto& write = run.screens[0];
    EXPECT_TRUE(label_at(write, MENU.msg_write_choice.text, 5, 17));
    EXPECT_TRUE(marked_at(write, WRITE.msg_new_choice.text, 12, 18));
    EXPECT_TRUE(label_at(write, WRITE.msg_old_choice.text, 17, 18));
    EXPECT_TRUE(marked_at(run.screens[1], MENU.msg_help_choice.text, 10, 6));
}

TEST(Menu, PrintAsksForTheLetterSizeWithBigInBigLetters) {
    TempDir dir;
    const KiboRun run = run_kibo("key Up Up Up Enter\nscreen\nkey Esc\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const auto& s = run.screens[0];
    EXPECT_TRUE(label_at(s, MENU.msg_print_choice.text, 4, 17));
    EXPECT_TRUE(label_at(s, SIZES.msg_little_choice.text, 10, 17));
    // Big letters fill two columns and three rows. The marker covers the big
    // dash exactly (scan lines 6 to 8 of its cell), so that cell no longer
    // reads as a letter.
    const int big_cells = 2 * SIZES.msg_big_choice.text[0];
    const std::string word = testing::cells(testing::shown(SIZES.msg_big_choice.text), 2, 255);
    EXPECT_EQ("??  " + testing::as_big(word), s.at(13, 17, big_cells));
    EXPECT_EQ("??" + std::string(size_t(big_cells - 2), ' '), s.at(14, 17, big_cells));
    EXPECT_EQ(std::string(size_t(big_cells), ' '), s.at(15, 17, big_cells));
    EXPECT_TRUE(marked_at(run.screens[1], MENU.msg_help_choice.text, 10, 6));
}

TEST(Menu, HeldEnterOpensTheWriteScreenAndChoosesNothingThereUntilReleased) {
    TempDir dir;
    const KiboRun run = run_kibo("key Down\npress Enter\nwait 40\nscreen\nrelease Enter\nwait 5\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    // The NEW/OLD marker is drawn only once the Enter is up.
    EXPECT_TRUE(label_at(run.screens[0], MENU.msg_write_choice.text, 5, 17));
    EXPECT_TRUE(label_at(run.screens[0], WRITE.msg_new_choice.text, 12, 18));
    EXPECT_EQ(" ", run.screens[0].at(12, 17, 1));
    EXPECT_TRUE(marked_at(run.screens[1], WRITE.msg_new_choice.text, 12, 18));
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
