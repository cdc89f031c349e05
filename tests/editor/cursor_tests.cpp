// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor moves with their exact indexes, scrolling in both sizes, and the
// full redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/cursor.h"
#include "editor/editor_fixture.h"
#include "editor/engine.h"
#include "editor/redraw_story.h"
#include "pc/memory.h"

namespace kibo::testing {
namespace {

// Drives the editor with scripted keys and checks the cursor's cell index, the top of the screen
// and the draw position, then in several tests the screen memory itself. A story line takes one
// cell more than the screen is wide, 21 in big text and 41 in little, and that last spill cell is
// shown at the start of the next row. The table covers single moves without scrolling; the tests
// after it use one-letter lines, so that each move down is one line and the expected numbers are
// multiples of 21 or 41.
struct MoveCase {
    const char* name;
    const char* story;
    // {@n} starts from cell n, the letters L, R, U and D are the arrows, and # in a story is a
    // paragraph mark.
    const char* keys;
    uint16_t cursor;
    DrawPos place;
};

// GoogleTest finds this by its name and prints the case's name in a failure, not the raw bytes of
// the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveTable : public EditorTest, public ::testing::WithParamInterface<MoveCase> {};

const MoveCase MOVE_CASES[] = {
    {"LeftAtTheStartStays", "ONE", "{L}", 0, {0, 0}},
    {"RightAtTheEndStays", "ONE", "{@3}{R}", 3, {0, 12}},
    {"LeftFromALineStartLandsAfterTheTrailingBlank", "THE CAT SAT ON THE MAT", "{@21}{L}", 19, {0, 76}},
    {"RightFromAfterTheBlankGoesToTheNextLine", "THE CAT SAT ON THE MAT", "{@21}{L}{R}", 21, {960, 0}},
    {"LeftAfterAFullLineLandsOnItsLastLetter", "ABCDEFGHIJKLMNOPQRSTUV", "{@21}{L}", 19, {0, 76}},
    {"RightFromTheLastLetterSkipsTheEmptySpillCell", "ABCDEFGHIJKLMNOPQRSTUV", "{@19}{R}", 21, {960, 0}},
    {"RightStepsOntoTheEmptyCellAfterAText", "ONE#TWO", "{@2}{R}{R}", 4, {0, 16}},
    {"RightStepsOntoASpillBlankLikeAnyCell", "ABCDEFGHIJKLMNOPQRST UV", "{@19}{R}", 20, {960, 0}},
    {"LeftOverASpillBlankGoesToTheLastLetter", "ABCDEFGHIJKLMNOPQRST UV", "{@21}{L}", 19, {0, 76}},
    {"LeftFromALineStartLandsAfterTheMark", "ONE#TWO", "{@21}{L}", 4, {0, 16}},
    {"UpFromAnEmptySpillCellGoesToTheEndOfTheLineAbove", "THE CAT SAT ON THE ABCDEFGHIJKLMNOPQRST", "{@41}{U}",
     19, {0, 76}},
    {"UpOnTheFirstLineDoesNothing", "THE CAT SAT ON THE MAT", "{@5}{U}", 5, {0, 20}},
    {"UpKeepsTheColumn", "THE CAT SAT ON THE MAT", "{@23}{U}", 2, {0, 8}},
    {"DownOntoAShortLineGoesAfterItsText", "ABCDEFGHIJKLMNOPQRS#VWXYZ", "{@15}{D}", 26, {960, 20}},
    {"DownFromTheLastLineDoesNothing", "ONE#TWO", "{@22}{D}", 22, {960, 4}},
    {"DownKeepsTheColumn", "THE CAT SAT ON THE MAT", "{@1}{D}", 22, {960, 4}},
    {"DownFromAnEmptySpillCellNeedsAMarkInTheNextSpill", "ABCDEFGHIJKLMNOPQRST", "{@20}{D}", 20, {960, 0}},
    {"DownFromAnEmptySpillCellOntoASpillMark", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN#X", "{@20}{D}", 41,
     {1920, 0}},
};

TEST_P(MoveTable, PutsTheCursorOnItsCellAndPlace) {
    const MoveCase& c = GetParam();
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, c.story));
    // Taken before the keys to show that moving the cursor leaves the text as it was.
    const std::vector<std::string> before = lines();
    keys(c.keys);
    EXPECT_EQ(c.cursor, d.story.cursor_index);
    EXPECT_EQ(c.place, d.screen.draw_pos);
    EXPECT_EQ(before, lines());
}

// The names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Editor, MoveTable, ::testing::ValuesIn(MOVE_CASES),
                         [](const ::testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.name); });

// One letter and a paragraph end a line, `n` lines.
std::string short_lines(int n) {
    std::string s;
    // The letters start again at 'A' after 26 lines, as they do in the 30-line story.
    for (int i = 0; i < n; ++i) s += std::string(1, char('A' + i % 26)) + "#";
    return s;
}

TEST_F(EditorTest, BigTextScrollsUpAndDownOneRowAtATime) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, short_lines(12)));
    keys("{D}{D}{D}{D}{D}{D}{D}");
    ASSERT_EQ(0, d.story.screen_top);
    keys("{D}");
    EXPECT_EQ(168, d.story.cursor_index);
    EXPECT_EQ(21, d.story.screen_top);
    EXPECT_EQ((DrawPos{6720, 0}), d.screen.draw_pos);
    if (big_font_drawn()) {
        EXPECT_EQ(expected_rows(), screen_rows());
    }
    keys("{U}{U}{U}{U}{U}{U}{U}");
    ASSERT_EQ(21, d.story.screen_top);
    keys("{U}");
    EXPECT_EQ(0, d.story.cursor_index);
    EXPECT_EQ(0, d.story.screen_top);
    EXPECT_EQ((DrawPos{0, 0}), d.screen.draw_pos);
    if (big_font_drawn()) {
        EXPECT_EQ(expected_rows(), screen_rows());
    }
}

TEST_F(EditorTest, BigScrollLeavesTheStatusLineAndOneBlock) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, short_lines(12)));
    auto screen = pc::memory::screen(m);
    const auto status = [&] {
        std::vector<uint8_t> bytes(screen.begin() + 7680, screen.begin() + 8000);
        bytes.insert(bytes.end(), screen.begin() + 8192 + 7680, screen.begin() + 8192 + 8000);
        return bytes;
    };
    const std::vector<uint8_t> status_before = status();
    // Nine moves down scroll twice and eight up scroll back once, so both directions are tried.
    keys("{D}{D}{D}{D}{D}{D}{D}{D}{D}{U}{U}{U}{U}{U}{U}{U}{U}");
    EXPECT_EQ(status_before, status());
    // Exactly one block: scan line 16 of a cell is 0AAh only under the cursor.
    int blocks = 0;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 20; ++column)
            if (screen[size_t(row * 960 + 640 + column * 4)] == 0xAA) ++blocks;
    EXPECT_EQ(1, blocks);
}

TEST_F(EditorTest, LittleTextScrollsBelowAStatusLineThatStays) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::LITTLE, short_lines(30)));
    auto screen = pc::memory::screen(m);
    const std::vector<uint8_t> status_before(screen.begin() + 1920, screen.begin() + 2000);
    for (int i = 0; i < 26; ++i) keys("{D}");
    EXPECT_EQ(3 * 41, d.story.screen_top);
    EXPECT_EQ(26 * 41, d.story.cursor_index);
    EXPECT_EQ((DrawPos{1840, 0}), d.screen.draw_pos);
    EXPECT_EQ(status_before, std::vector<uint8_t>(screen.begin() + 1920, screen.begin() + 2000));
    EXPECT_EQ(expected_rows(), screen_rows());
    for (int i = 0; i < 26; ++i) keys("{U}");
    EXPECT_EQ(0, d.story.screen_top);
    EXPECT_EQ(status_before, std::vector<uint8_t>(screen.begin() + 1920, screen.begin() + 2000));
    EXPECT_EQ(expected_rows(), screen_rows());
    EXPECT_EQ(0x1F, screen[1]);  // the new rows take the scheme's attribute
}

TEST_F(EditorTest, TypingBelowTheLastRowScrollsTheTextUp) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, short_lines(8)));
    keys("{D}{D}{D}{D}{D}{D}{D}{R}{R}");
    ASSERT_EQ(149, d.story.cursor_index);
    keys("#");
    EXPECT_EQ(168, d.story.cursor_index);
    EXPECT_EQ(21, d.story.screen_top);
    EXPECT_EQ((DrawPos{6720, 0}), d.screen.draw_pos);
    if (big_font_drawn()) {
        EXPECT_EQ(expected_rows(), screen_rows());
    }
}

TEST_F(EditorTest, RedrawStoryStartsAtTheTopAndKeepsTheInsertMode) {
    for (bool insert : {true, false}) {
        ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, short_lines(12)));
        keys("{D}{D}{D}{D}{D}{D}{D}{D}{D}");
        // Both values are tried, since a redraw that forced either mode would pass with the other
        // left out.
        d.story.insert_mode = insert;
        ASSERT_EQ(EditResult::DONE, redraw_story(d));
        EXPECT_EQ(0, d.story.cursor_index);
        EXPECT_EQ(0, d.story.screen_top);
        EXPECT_EQ((DrawPos{0, 0}), d.screen.draw_pos);
        EXPECT_EQ(insert, d.story.insert_mode);
    }
}

}  // namespace
}  // namespace kibo::testing
