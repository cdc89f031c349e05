// SPDX-License-Identifier: GPL-3.0-or-later
// The story buffer: screen places of cells, compaction, gathering, and the
// letter-size switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/engine.h"
#include "editor/story_buffer.h"
#include "pc/bios/video.h"

namespace kibo::testing {
namespace {

// Sets up buffer states and checks the functions that place, join and lay out a story's cells. A
// line takes one cell more than it has columns, 21 in Big and 41 in Little, and the extra one is
// the spill cell. use_size() comes before put_lines() because the stride decides where the lines
// go. The last two tests start from open_editor() instead and follow a story through a switch of
// size.
TEST_F(EditorTest, CellToScreenShowsSpillCellsAtTheStartOfTheNextRow) {
    struct Case {
        LetterSize size;
        uint16_t screen_top, index;
        DrawPos place;
    };
    // Index 166 is 7 * 21 + 19, the last column of row 7: 7 * 960 and 19 * 4. Index 167 is that
    // row's spill cell and lands at 7680, one row below the eight shown. In the last case 984 - 41
    // is 23 strides of 41, hence 23 * 80 = 1840.
    const Case cases[] = {
        {LetterSize::BIG, 0, 0, {0, 0}},        {LetterSize::BIG, 0, 19, {0, 76}},
        {LetterSize::BIG, 0, 20, {960, 0}},     {LetterSize::BIG, 0, 21, {960, 0}},
        {LetterSize::BIG, 0, 166, {6720, 76}},  {LetterSize::BIG, 0, 167, {7680, 0}},
        {LetterSize::BIG, 0, 168, {7680, 0}},
        {LetterSize::BIG, 210, 230, {960, 0}},  {LetterSize::LITTLE, 0, 39, {0, 78}},
        {LetterSize::LITTLE, 0, 40, {80, 0}},   {LetterSize::LITTLE, 0, 41, {80, 0}},
        {LetterSize::LITTLE, 41, 984, {1840, 0}},
    };
    for (const Case& c : cases) {
        use_size(c.size);
        d.story.screen_top = c.screen_top;
        cell_to_screen(d, c.index);
        EXPECT_EQ(c.place, d.screen.draw_pos) << "index " << c.index << " from " << c.screen_top;
    }
}

// A line form laid out by hand: each string one line of the stride.
void put_lines(DataArea& d, const std::vector<std::string>& lines) {
    // Empties the cells between the strings and whatever an earlier layout left.
    clear_story(d);
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string line = codes(lines[k]);
        for (size_t i = 0; i < line.size(); ++i)
            d.story.buffer[k * d.story.metrics.line_stride + i] = line[i] == '.' ? EMPTY_CELL : uint8_t(line[i]);
    }
}

TEST_F(EditorTest, CompactionJoinsTheLinesIntoOneRun) {
    use_size(LetterSize::BIG);
    put_lines(d, {"ONE#", "TWO"});
    compact_story(d);
    EXPECT_EQ((std::vector<std::string>{"ONE#TWO"}), lines());
    // Blanks in spill cells and at line ends stay codes of the run.
    put_lines(d, {"ABCDEFGHIJKLMNOPQRST ", "THE END ", "X"});
    compact_story(d);
    // The run has 21 + 8 + 1 = 30 codes; lines() shows them cut at the stride, 21 and 9, not at a
    // word.
    EXPECT_EQ((std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST ", "THE END X"}), lines());
}

TEST_F(EditorTest, CompactionEndsAtAnEmptyLineWhereGatheringGoesOn) {
    use_size(LetterSize::LITTLE);
    put_lines(d, {"ONE#", "", "TWO"});
    gather_story(d);
    EXPECT_EQ((std::vector<std::string>{"ONE#TWO"}), lines());
    put_lines(d, {"ONE#", "", "TWO"});
    compact_story(d);
    EXPECT_EQ("ONE#", saved_story());
    // Gaps of any length, and codes in the buffer's last cells, all come along.
    clear_story(d);
    // With cells 0 to 4 empty, the first line itself starts with a gap.
    d.story.buffer[5] = 'A';
    d.story.buffer[STORY_BUFFER_SIZE - 1] = 'Z';
    gather_story(d);
    EXPECT_EQ("AZ", story());
    EXPECT_EQ((std::vector<std::string>{"AZ"}), lines());
}

TEST_F(EditorTest, SwitchLaysTheStoryOutAfreshInTheOtherSize) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTabcdefghijklmnopqrst";
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, forty + "#NEXT"));
    EXPECT_EQ((std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST", "abcdefghijklmnopqrst#", "NEXT"}), lines());
    // Takes the cursor off cell 0, so that the zero below shows the switch putting it back.
    keys("{D}{D}");
    ASSERT_EQ(EditResult::DONE, switch_letter_size(d));
    EXPECT_EQ(LetterSize::LITTLE, d.screen.letter_size);
    EXPECT_EQ(1, pc::bios::video_mode(m));
    EXPECT_EQ((std::vector<std::string>{forty + "#", "NEXT"}), lines());
    EXPECT_EQ(0, d.story.cursor_index);
    EXPECT_EQ(0, d.story.screen_top);
    EXPECT_EQ(expected_rows(), screen_rows());
}

TEST_F(EditorTest, SwitchBackGivesAFreshLayoutNotTheEditedOne) {
    // A letter typed behind a mark stays there until a layout passes the mark.
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "ONE#TWO"));
    // Left from the T in cell 21 skips the empty cells and rests in cell 4, right behind the mark
    // in cell 3.
    keys("{@21}{L}X");
    ASSERT_EQ((std::vector<std::string>{"ONE#X", "TWO"}), lines());
    ASSERT_EQ(EditResult::DONE, switch_letter_size(d));
    ASSERT_EQ(EditResult::DONE, switch_letter_size(d));
    EXPECT_EQ(LetterSize::BIG, d.screen.letter_size);
    EXPECT_EQ(4, pc::bios::video_mode(m));
    EXPECT_EQ((std::vector<std::string>{"ONE#", "XTWO"}), lines());
}

}  // namespace
}  // namespace kibo::testing
