// SPDX-License-Identifier: GPL-3.0-or-later
// The typing engine against tables of buffer states: word wrap, paragraph
// ends, insert and overtype, Del with its pull-up, and Backspace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/engine.h"
#include "pc/memory.h"

namespace kibo::testing {
namespace {

// Runs the typing engine from a table: a row opens a story, plays a string of keys and states the
// lines, the cursor and the text that must come out. Cursor values are buffer indexes, so they
// count spill cells and the empty cells at line ends. Two tests after the table look at the draw
// position and at what Del repaints.
struct EditCase {
    const char* name;
    LetterSize size;
    const char* story;  // opened in run form
    const char* keys;
    std::vector<std::string> lines;
    uint16_t cursor;
    const char* text;  // every code afterwards; nullptr when it is what lines shows
};

// GoogleTest finds this through the argument's namespace and prints the name in a failure message;
// without it the struct would be dumped as bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditTable : public EditorTest, public ::testing::WithParamInterface<EditCase> {};

const std::string TWENTY = "ABCDEFGHIJKLMNOPQRST";
// Has to stay below TWENTY, since globals in one file are initialised in the order they are
// defined.
const std::string FORTY = TWENTY + "abcdefghijklmnopqrst";
const char* const CAT = "THE CAT SAT ON THE MAT AND THE DOG RAN AWAY FROM HOME";

const EditCase EDIT_CASES[] = {
    {"TypedStoryWrapsAtBlanks", LetterSize::BIG, "", CAT,
     {"THE CAT SAT ON THE ", "MAT AND THE DOG RAN ", "AWAY FROM HOME"}, 56, nullptr},
    {"BlankAfterAFullLineRestsInTheSpillCell", LetterSize::BIG, "", "ABCDEFGHIJKLMNOPQRST ",
     {"ABCDEFGHIJKLMNOPQRST "}, 21, nullptr},
    {"NextWordStartsOnTheNextLine", LetterSize::BIG, "", "ABCDEFGHIJKLMNOPQRST UV",
     {"ABCDEFGHIJKLMNOPQRST ", "UV"}, 23, nullptr},
    {"EnterAfterAFullLineRestsInTheSpillCell", LetterSize::BIG, "", "ABCDEFGHIJKLMNOPQRST#",
     {"ABCDEFGHIJKLMNOPQRST#"}, 21, nullptr},
    {"SecondEnterStartsTheNextRow", LetterSize::BIG, "", "ABCDEFGHIJKLMNOPQRST##",
     {"ABCDEFGHIJKLMNOPQRST#", "#"}, 42, nullptr},
    {"LongWordIsCutAfterTwentyLetters", LetterSize::BIG, "", "ABCDEFGHIJKLMNOPQRSTUVW",
     {"ABCDEFGHIJKLMNOPQRST", "UVW"}, 24, nullptr},
    {"LongWordIsCutAfterFortyLetters", LetterSize::LITTLE, "", "ABCDEFGHIJKLMNOPQRSTabcdefghijklmnopqrstXYZ",
     {"ABCDEFGHIJKLMNOPQRSTabcdefghijklmnopqrst", "XYZ"}, 44, nullptr},
    {"InsertWrapsTheLastWordWithTheCursor", LetterSize::BIG, "", "AAAA BBBB CCCC DDDDD EEE{@17}X",
     {"AAAA BBBB CCCC ", "DDXDDD EEE"}, 24, nullptr},
    {"NextLetterGoesInAfterTheWrappedOne", LetterSize::BIG, "", "AAAA BBBB CCCC DDDDD EEE{@17}XY",
     {"AAAA BBBB CCCC ", "DDXYDDD EEE"}, 25, nullptr},
    {"EnterInInsertModeCutsTheLine", LetterSize::BIG, "THE CAT SAT ON THE MAT AND THE DOG", "{@8}#",
     {"THE CAT #", "SAT ON THE MAT AND ", "THE DOG"}, 21, nullptr},
    {"EnterInOvertypeModeReplacesTheLetter", LetterSize::BIG, "ABCDE", "{I}{@2}#", {"AB#", "DE"}, 21, nullptr},
    {"OvertypeOnAParagraphEndReplacesIt", LetterSize::BIG, "ONE#TWO", "{I}{@3}X", {"ONEX", "TWO"}, 4,
     "ONEXTWO"},
    {"DelOnAParagraphEndJoinsTheParagraphs", LetterSize::BIG, "ONE#TWO THREE#FOUR", "{@3}{X}",
     {"ONETWO THREE#", "FOUR"}, 3, nullptr},
    {"DelThatLeavesTooLittleRoomPullsNothing", LetterSize::BIG, CAT, "{@4}{X}",
     {"THE AT SAT ON THE ", "MAT AND THE DOG RAN ", "AWAY FROM HOME"}, 4, nullptr},
    {"DelThatMakesRoomPullsWordsUpLineByLine", LetterSize::BIG, CAT, "{@4}{X}{X}",
     {"THE T SAT ON THE MAT ", "AND THE DOG RAN AWAY ", "FROM HOME"}, 4, nullptr},
    {"BackspaceAfterAParagraphLinePullsTheLineUpBehindTheMark", LetterSize::BIG, "ONE#TWO THREE", "{@21}{B}",
     {"ONE#TWO THREE"}, 4, nullptr},
    {"SecondBackspaceRemovesTheMark", LetterSize::BIG, "ONE#TWO THREE", "{@21}{B}{B}", {"ONETWO THREE"}, 3,
     nullptr},
    {"BackspaceOnAWrappedLineOnlyMovesWhenTheWordDoesNotFit", LetterSize::BIG, "THE CAT SAT ON THE MAT",
     "{@21}{B}", {"THE CAT SAT ON THE ", "MAT"}, 19, nullptr},
    {"SecondBackspaceJoinsTheWordsAcrossTheLines", LetterSize::BIG, "THE CAT SAT ON THE MAT", "{@21}{B}{B}",
     {"THE CAT SAT ON THE", "MAT"}, 18, "THE CAT SAT ON THEMAT"},
    {"LetterTypedAfterAMarkStandsBehindIt", LetterSize::BIG, "ONE#TWO", "{@21}{L}X", {"ONE#X", "TWO"}, 5,
     nullptr},
    {"LaterEditBeforeTheMarkMovesTheLetterOn", LetterSize::BIG, "ONE#TWO", "{@21}{L}X{@1}Z", {"OZNE#", "XTWO"},
     2, nullptr},
    {"DelAtTheEndOfTheStoryChangesNothing", LetterSize::BIG, "ONE", "{@3}{X}", {"ONE"}, 3, nullptr},
    {"LittleWrapAtFortyColumns", LetterSize::LITTLE, "", "THE CAT SAT ON THE MAT AND THE DOG RAN AWAY FROM HOME",
     {"THE CAT SAT ON THE MAT AND THE DOG RAN ", "AWAY FROM HOME"}, 55, nullptr},
    {"LittleDelPullsTheNextWordUp", LetterSize::LITTLE, "THE CAT SAT ON THE MAT AND THE DOG RAN AWAY FROM HOME",
     "{@4}{X}{X}{X}{X}", {"THE SAT ON THE MAT AND THE DOG RAN AWAY ", "FROM HOME"}, 4, nullptr},
};

TEST_P(EditTable, GivesTheLinesTheCursorAndTheScreen) {
    const EditCase& c = GetParam();
    ASSERT_EQ(EditResult::DONE, open_editor(c.size, c.story));
    ASSERT_EQ(0, keys(c.keys));
    EXPECT_EQ(c.lines, lines());
    EXPECT_EQ(c.cursor, d.story.cursor_index);
    std::string text;
    // A row without a text of its own expects its lines end to end; a dot marks an empty cell and
    // adds no code.
    for (const std::string& line : c.lines)
        for (char ch : line)
            if (ch != '.') text += ch;
    EXPECT_EQ(c.text ? std::string(c.text) : text, story());
    EXPECT_EQ(story(), saved_story());
    if (c.size == LetterSize::LITTLE || big_font_drawn()) {
        EXPECT_EQ(expected_rows(), screen_rows());
    }
}

// Case names become test names, so they have to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Editor, EditTable, ::testing::ValuesIn(EDIT_CASES),
                         [](const ::testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

TEST_F(EditorTest, TypedPlacesOfTheCursorOnTheScreen) {
    // Twenty letters and a blank: the cursor is shown at the start of row 1.
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG));
    keys("ABCDEFGHIJKLMNOPQRST ");
    // The blank is in spill cell 20 and the cursor in cell 21, the first of the second line, which
    // is drawn 960 further on.
    EXPECT_EQ((DrawPos{960, 0}), d.screen.draw_pos);
    open_editor(LetterSize::LITTLE);
    keys(FORTY + "#");
    EXPECT_EQ((DrawPos{80, 0}), d.screen.draw_pos);
    EXPECT_EQ((std::vector<std::string>{FORTY + "#"}), lines());
}

TEST_F(EditorTest, DelAtTheEndRedrawsOneBlankAtTheCursor) {
    open_editor(LetterSize::LITTLE, "ONE");
    keys("{@3}");
    auto screen = pc::memory::screen(m);
    // Without the Z, a cell left alone would look the same as one redrawn. A text cell is a
    // character byte and an attribute byte, so column 3 is at byte 6 and the E of column 2 at byte
    // 4.
    screen[6] = 'Z';  // a stray character on the cursor's cell
    keys("{X}");
    EXPECT_EQ(' ', screen[6]);
    EXPECT_EQ('E', screen[4]);
}

}  // namespace
}  // namespace kibo::testing
