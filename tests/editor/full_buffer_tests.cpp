// A full buffer: what is kept of the story, the screen it leaves, and layouts
// from run form that grow far past FULL_MARK in both sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/editor_loop.h"
#include "editor/engine.h"
#include "pc/bios/video.h"
#include "pc/memory.h"

namespace kibo::testing {
namespace {

class FullBuffer : public EditorTest {
protected:
    // The cursor on a cell far down, with its line on the top row.
    void go_to(uint16_t index) {
        d.story.screen_top = uint16_t(index - index % d.story.metrics.line_stride);
        put_cursor(index);
    }
    void expect_left_for_the_too_big_screen() {
        EXPECT_EQ(4, pc::bios::video_mode(m));
        EXPECT_EQ(1, m.cga.colour_select & 0x0F);  // MENU_BACKGROUND
        auto screen = pc::memory::screen(m);
        EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](uint8_t b) { return b == 0; }));
        EXPECT_FALSE(d.story.editor_open);
    }
};

TEST_F(FullBuffer, TypingThatFillsTheBufferSavesTheWholeStory) {
    struct Case {
        LetterSize size;
        int paragraphs;  // lines of "A#" up to just below FULL_MARK
    };
    for (const Case& c : {Case{LetterSize::BIG, 1359}, Case{LetterSize::LITTLE, 696}}) {
        const std::string story = repeat("A#", c.paragraphs);
        ASSERT_EQ(EDIT_DONE, open_editor(c.size, story));
        go_to(uint16_t((c.paragraphs - 1) * d.story.metrics.line_stride + 2));
        EXPECT_EQ(0, keys("#B"));
        EXPECT_EQ(2, keys("#"));
        EXPECT_EQ(story + "#B#", file());
        expect_left_for_the_too_big_screen();
    }
}

struct GrowCase {
    const char* name;
    LetterSize size;
    std::string story;
};

void PrintTo(const GrowCase& c, std::ostream* os) { *os << c.name; }

class LayoutPastTheMark : public FullBuffer, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(LayoutPastTheMark, StopsInsideTheBufferWithEveryCodeAndTheFileAsItWas) {
    const GrowCase& c = GetParam();
    dir.write("CAT.KBO", "THE OLD STORY");
    d.story.insert_mode = true;
    EXPECT_EQ(EDIT_FULL, open_editor(c.size, c.story));
    EXPECT_EQ(notation(codes(c.story)), story());  // nothing lost, nothing doubled
    EXPECT_EQ("THE OLD STORY", dir.read("CAT.KBO"));
    EXPECT_TRUE(d.story.insert_mode);
    // The state behind the buffer is untouched.
    EXPECT_EQ(0, d.story.cursor_index);
    EXPECT_EQ(0, d.story.screen_top);
    EXPECT_EQ(c.size == LetterSize::BIG ? BIG_METRICS.line_stride : LITTLE_METRICS.line_stride,
              d.story.metrics.line_stride);
    expect_left_for_the_too_big_screen();
}

const GrowCase GROW_CASES[] = {
    {"BigOneWordParagraphs", LetterSize::BIG, repeat("A#", 14000)},
    {"LittleOneWordParagraphs", LetterSize::LITTLE, repeat("A#", 14000)},
    {"BigParagraphEndsOnly", LetterSize::BIG, std::string(28671, '#')},
    {"LittleParagraphEndsOnly", LetterSize::LITTLE, std::string(28671, '#')},
    {"BigLongWord", LetterSize::BIG, std::string(28000, 'W')},
    {"LittleLongWord", LetterSize::LITTLE, std::string(28400, 'W')},
    {"BigWordsThatWrapLate", LetterSize::BIG, repeat("ABCDEFGHIJKLMNOPQRS AB ", 1240)},
    {"LittleWordsThatWrapLate", LetterSize::LITTLE, repeat(std::string(39, 'L') + " AB ", 660)},
    {"BigFullToTheLastCell", LetterSize::BIG, std::string(28671, 'F')},
};

INSTANTIATE_TEST_SUITE_P(Editor, LayoutPastTheMark, ::testing::ValuesIn(GROW_CASES),
                         [](const ::testing::TestParamInfo<GrowCase>& p) { return std::string(p.param.name); });

TEST_F(FullBuffer, ShiftsNeverPassTheLastCell) {
    use_size(LetterSize::BIG);
    clear_story(d);
    for (size_t i = 28000; i < STORY_BUFFER_SIZE; ++i) d.story.buffer[i] = uint8_t('a' + i % 26);
    const std::string before = story();
    d.engine.full = false;
    EXPECT_FALSE(open_cell(d, 28000));
    EXPECT_TRUE(d.engine.full);
    EXPECT_EQ(before, story());
    // Closing a cell of a run that reaches the last cell empties that cell.
    close_cell(d, 28000);
    EXPECT_EQ(before.substr(1), story());
    EXPECT_EQ(EMPTY_CELL, d.story.buffer[STORY_BUFFER_SIZE - 1]);
    EXPECT_EQ(uint8_t('a' + 28001 % 26), d.story.buffer[28000]);
}

TEST_F(FullBuffer, LetterSizeSwitchThatFillsKeepsTheFileOrTheChangedStory) {
    // 1000 one-word paragraphs: 21,000 cells in BIG, 41,000 in LITTLE.
    const std::string story = repeat("A#", 1000);
    dir.write("CAT.KBO", codes(story));
    ASSERT_EQ(EDIT_DONE, open_editor(LetterSize::BIG, story));
    EXPECT_EQ(2, keys("{3}"));
    EXPECT_EQ(story, file());
    expect_left_for_the_too_big_screen();

    ASSERT_EQ(EDIT_DONE, open_editor(LetterSize::BIG, story));
    EXPECT_EQ(2, keys("X{3}"));
    EXPECT_EQ("X" + story, file());
    expect_left_for_the_too_big_screen();
}

TEST_F(FullBuffer, EditorLoopLeavesForTheTooBigScreen) {
    open_editor(LetterSize::BIG);
    clear_story(d);
    const std::string story = codes(repeat("A#", 1400));
    std::copy(story.begin(), story.end(), d.story.buffer.begin());
    EXPECT_EQ(Next::TOO_BIG, editor_loop(d));
    expect_left_for_the_too_big_screen();
}

}  // namespace
}  // namespace kibo::testing
