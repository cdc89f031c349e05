// SPDX-License-Identifier: GPL-3.0-or-later
// Edits that, done step by step as the engine's rules first had them, lost or
// scrambled text: an empty line left inside the story, the cursor left behind
// an empty cell after Del, the insert mode lost after a full layout, the spill
// cell above the top row shown far off the screen, and a full buffer kept by
// reading lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/engine.h"
#include "pc/memory.h"

namespace kibo::testing {
namespace {

TEST_F(EditorTest, DelOnALoneMarkBeforeAFullLineEndingInAMarkLeavesNoEmptyLine) {
    struct Case {
        LetterSize size;
        std::string full_line;
    };
    const Case cases[] = {{LetterSize::BIG, "ABCDEFGHIJKLMNOPQRST"},
                          {LetterSize::LITTLE, "ABCDEFGHIJKLMNOPQRSTabcdefghijklmnopqrst"}};
    for (const Case& c : cases) {
        const uint16_t s = c.size == LetterSize::BIG ? 21 : 41;
        ASSERT_EQ(EditResult::DONE, open_editor(c.size, "ONE##" + c.full_line + "#TWO"));
        ASSERT_EQ((std::vector<std::string>{"ONE#", "#", c.full_line + "#", "TWO"}), lines());
        keys("{@" + std::to_string(s) + "}{X}");
        EXPECT_EQ((std::vector<std::string>{"ONE#", c.full_line + "#", "TWO"}), lines());
        EXPECT_EQ("ONE#" + c.full_line + "#TWO", saved_story());
        EXPECT_EQ(s, d.story.cursor_index);
        keys("{D}");
        EXPECT_EQ(2 * s, d.story.cursor_index);  // Down reaches TWO
    }
}

TEST_F(EditorTest, DelOnTheEmptySpillCellLeavesTheCursorInFrontOfTheNextCode) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG));
    keys("THE CAT SAT ON THE MAT{L}{L}{L}{L}X");
    ASSERT_EQ(20, d.story.cursor_index);  // the empty spill cell after a full line
    keys("{X}");
    EXPECT_EQ((std::vector<std::string>{"THE CAT SAT ON THE ", "XMAT"}), lines());
    EXPECT_EQ(22, d.story.cursor_index);  // on the M, which followed the X
    EXPECT_EQ((DrawPos{960, 4}), d.screen.draw_pos);
    keys("#");
    EXPECT_EQ("THE CAT SAT ON THE X#MAT", story());
    EXPECT_EQ(story(), saved_story());

    open_editor(LetterSize::BIG);
    keys("THE CAT SAT ON THE MAT{L}{L}{L}{L}X{X}Y");
    EXPECT_EQ((std::vector<std::string>{"THE CAT SAT ON THE ", "XYMAT"}), lines());
}

// One letter and a paragraph end a line: 21 cells in BIG, 41 in LITTLE.
std::string one_word_paragraphs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "A#";
    return s;
}

TEST_F(EditorTest, AFullLayoutGivesTheInsertModeBack) {
    for (bool insert : {true, false}) {
        d.story.insert_mode = insert;
        EXPECT_EQ(EditResult::FULL, open_editor(LetterSize::BIG, one_word_paragraphs(1400)));
        EXPECT_EQ(insert, d.story.insert_mode);
    }
}

class SpillAboveTheTop : public EditorTest {
protected:
    // Lines 0 and 1 `head` (laid out as they come), then full lines of 20
    // letters; the cursor brought to the spill cell of line 9 by typing the
    // last letter, with line 3 on the top row.
    void set_up(const std::string& head) {
        std::string letters;
        for (int i = 0; i < 159; ++i) letters += char('A' + i % 26);
        ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, head + letters));
        keys("{D}{D}{D}{D}{D}{D}{D}{D}{D}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}Z");
        ASSERT_EQ(209, d.story.cursor_index);
        ASSERT_EQ(63, d.story.screen_top);
        keys("{U}{U}{U}{U}{U}{U}");
        ASSERT_EQ(83, d.story.cursor_index);
    }
    void expect_screen_matches() {
        auto screen = pc::memory::screen(m);
        EXPECT_EQ(0, screen[size_t(d.screen.draw_pos.row_offset) + 640 + d.screen.draw_pos.column_offset] ^ 0xAA);
        if (big_font_drawn()) {
            EXPECT_EQ(expected_rows(), screen_rows());
        }
    }
};

TEST_F(SpillAboveTheTop, UpOntoItShowsTheCursorAtTheTopLeftPlace) {
    set_up(std::string(20, 'a') + std::string(20, 'b'));
    keys("{U}");
    EXPECT_EQ(62, d.story.cursor_index);
    EXPECT_EQ(63, d.story.screen_top);
    EXPECT_EQ((DrawPos{0, 0}), d.screen.draw_pos);
    expect_screen_matches();
    // A letter typed there wraps onto the top row, and nothing is drawn
    // outside the text area.
    auto screen = pc::memory::screen(m);
    const std::vector<uint8_t> status(screen.begin() + 7680, screen.begin() + 8000);
    keys("X");
    EXPECT_EQ(64, d.story.cursor_index);
    EXPECT_EQ(63, d.story.screen_top);
    EXPECT_EQ((DrawPos{0, 4}), d.screen.draw_pos);
    EXPECT_EQ(status, std::vector<uint8_t>(screen.begin() + 7680, screen.begin() + 8000));
    expect_screen_matches();
}

TEST_F(SpillAboveTheTop, UpFromItOntoAShortLineBringsThatLineIntoView) {
    set_up("AB#CD#");
    keys("{U}{U}");
    EXPECT_EQ(24, d.story.cursor_index);  // after the mark of CD
    EXPECT_EQ(21, d.story.screen_top);
    EXPECT_EQ((DrawPos{0, 12}), d.screen.draw_pos);
    expect_screen_matches();
}

TEST_F(EditorTest, LetterTypedOnTheSpillCellAboveTheTopWrapsAWordFromThatLine) {
    // Line 0 full with a blank in it and its spill cell empty, line 1 full
    // with a mark in its spill cell, and the screen one line down.
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "THE CAT SAT ON THE MATABCDEFGHIJKLMNOPQ#" +
                                                          one_word_paragraphs(9)));
    keys("{@19}X{@40}{D}{D}{D}{D}{D}{D}{D}");
    ASSERT_EQ(21, d.story.screen_top);
    keys("{@41}{U}");
    ASSERT_EQ(20, d.story.cursor_index);
    ASSERT_EQ((DrawPos{0, 0}), d.screen.draw_pos);
    keys("Y");
    EXPECT_EQ("THE CAT SAT ON THE XYMATABCDEFGHIJKLMNOPQ#" + one_word_paragraphs(9), story());
    EXPECT_EQ(23, d.story.cursor_index);
    EXPECT_EQ((DrawPos{0, 8}), d.screen.draw_pos);
    if (big_font_drawn()) {
        EXPECT_EQ(expected_rows(), screen_rows());
    }
}

TEST_F(EditorTest, ALetterThatCarriesMarksSeveralLinesDownScrollsUntilTheCursorShows) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "L0#L1#L2#L3#L4#L5#"));
    // Line 6 holds text behind marks, as typing after a mark leaves it, with a
    // mark in its spill cell; F1 draws the text area from the buffer.
    const std::string line = codes("XY #A#B#C#D#EFGHIJKL#");
    std::copy(line.begin(), line.end(), d.story.buffer.begin() + 6 * 21);
    host.key(0x01);  // Esc: the help pages leave at once
    keys("{1}{I}{@146}Z");
    EXPECT_EQ("L0#L1#L2#L3#L4#L5#XY #A#B#C#D#EFGHIJKLZ", story());
    EXPECT_EQ(261, d.story.cursor_index);
    EXPECT_EQ(105, d.story.screen_top);
    EXPECT_EQ((DrawPos{6720, 36}), d.screen.draw_pos);
    if (big_font_drawn()) {
        EXPECT_EQ(expected_rows(), screen_rows());
    }
}

TEST_F(EditorTest, TypingThatFillsABufferWithAnEmptyLineKeepsEveryCode) {
    // A layout stopped halfway can leave an empty line in the story; reading
    // lines would stop at it.
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "ONE#"));
    for (int line = 2; line < 1359; ++line) {
        d.story.buffer[size_t(line * 21)] = 'A';
        d.story.buffer[size_t(line * 21 + 1)] = 0x0D;
    }
    d.story.story_changed = true;
    d.story.screen_top = 1358 * 21;
    put_cursor(1358 * 21 + 2);
    EXPECT_EQ(2, keys("#B#"));
    // Every code but the last key's: the story as it stood before that key.
    std::string expected = "ONE#" + one_word_paragraphs(1357) + "#B";
    EXPECT_EQ(expected, file());
}

}  // namespace
}  // namespace kibo::testing
