// SPDX-License-Identifier: GPL-3.0-or-later
// A full buffer: what is kept of the story, the screen it leaves, and layouts
// from run form that grow far past FULL_MARK in both sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/editor_loop.h"
#include "editor/engine.h"
#include "editor/keep_story.h"
#include "library/story_files.h"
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
    // In BIG letters, 1359 lines of "A#B#": text behind a paragraph end on
    // every line, up to just below the full mark. A fresh layout gives "A#"
    // and "B#" a line each: twice the lines.
    static constexpr int LINES_BEHIND_ENDS = 1359;
    void put_text_behind_paragraph_ends() {
        for (int row = 0; row < LINES_BEHIND_ENDS; ++row) {
            const std::string line = codes("A#B#");
            std::copy(line.begin(), line.end(), d.story.buffer.begin() + row * 21);
        }
        d.story.story_changed = true;
    }
    // OLD on the story: loaded from its file and laid out in the current size.
    EditResult reopen() {
        if (load_story(d) != LoadResult::OK) {
            ADD_FAILURE() << "OLD could not load the story";
            return EditResult::FULL;
        }
        d.story.editor_open = true;
        d.story.story_changed = false;
        return editor_start(d);
    }
};

// The story is saved as it stood before the key that filled the buffer: the
// last state that laid out below the full mark, which opens again.
TEST_F(FullBuffer, TypingThatFillsTheBufferSavesTheStoryBeforeTheLastKey) {
    struct Case {
        LetterSize size;
        int paragraphs;  // lines of "A#" up to just below FULL_MARK
    };
    for (const Case& c : {Case{LetterSize::BIG, 1359}, Case{LetterSize::LITTLE, 696}}) {
        const std::string story = repeat("A#", c.paragraphs);
        ASSERT_EQ(EditResult::DONE, open_editor(c.size, story));
        go_to(uint16_t(c.paragraphs * d.story.metrics.line_stride));  // where Enter left the cursor
        EXPECT_EQ(0, keys("B"));
        EXPECT_EQ(2, keys("#"));
        EXPECT_EQ(story + "B", file());
        expect_left_for_the_too_big_screen();
        EXPECT_EQ(EditResult::DONE, reopen());
        EXPECT_EQ(story + "B", this->story());
    }
}

// What a child does: a story typed from nothing until the buffer is full, in
// either size. The too-big screen comes, and OLD on the story opens it, in
// the size it was written in, with every code but the last key's.
TEST_F(FullBuffer, AStoryTypedUntilFullOpensAgainInItsSizeWithoutTheLastKey) {
    const std::string sentence = "THE CAT SAT ON THE MAT AND THE DOG RAN AWAY. ";
    for (LetterSize size : {LetterSize::BIG, LetterSize::LITTLE}) {
        SCOPED_TRACE(size == LetterSize::BIG ? "BIG" : "LITTLE");
        ASSERT_EQ(EditResult::DONE, open_editor(size));
        std::string typed;
        int outcome = 0;
        for (int n = 0; outcome == 0 && n < 40000; ++n) {
            const char key = n % 400 == 399 ? '#' : sentence[size_t(n) % sentence.size()];
            outcome = keys(std::string(1, key));
            typed += key;
        }
        ASSERT_EQ(2, outcome) << "the buffer never filled";
        typed.pop_back();
        EXPECT_EQ(typed, file());
        EXPECT_EQ(size, d.screen.letter_size);
        EXPECT_EQ(EditResult::DONE, reopen());
        EXPECT_EQ(typed, story());
    }
}

// The key that fills the buffer is taken back, whatever it did: a code put in
// at the start or in the middle, a code written over a blank, a Del whose
// pull-up would run past the mark. The file gets the story as it stood.
struct UndoCase {
    const char* name;
    std::string story;  // in run form, or, with `lines`, in line form of BIG
    bool lines;
    std::string keys;  // up to and with the key that fills
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class TheFillingKey : public FullBuffer, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(TheFillingKey, IsTakenBackAndTheStoryBeforeItIsSaved) {
    const UndoCase& c = GetParam();
    d.story.insert_mode = true;
    if (c.lines) {
        ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG));
        const std::vector<std::string> rows = [&] {
            std::vector<std::string> out;
            for (size_t at = 0; at <= c.story.size(); at = c.story.find('|', at) + 1) {
                out.push_back(c.story.substr(at, c.story.find('|', at) - at));
                if (c.story.find('|', at) == std::string::npos) break;
            }
            return out;
        }();
        for (size_t row = 0; row < rows.size(); ++row) {
            const std::string line = codes(rows[row]);
            std::copy(line.begin(), line.end(), d.story.buffer.begin() + long(row * 21));
        }
    } else {
        ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, c.story));
    }
    const std::string before = story();
    EXPECT_EQ(2, keys(c.keys));
    EXPECT_EQ(before, file());
    expect_left_for_the_too_big_screen();
    EXPECT_EQ(EditResult::DONE, reopen());
}

std::string full_lines(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "|" : "") + line;
    return s;
}

const UndoCase UNDO_CASES[] = {
    {"EnterAtTheStart", repeat("A#", 1359), false, "#"},
    {"EnterInTheMiddle", repeat("A#", 1359), false, "{@14700}#"},
    {"OvertypeOnABlankInASpillCell", repeat(std::string(20, 'A') + " ", 1359), false, "{I}{@20}X"},
    // An empty line inside the story (a layout stopped halfway leaves one):
    // Del pulls every line after it up, past the mark.
    {"DelWhosePullUpRunsPastTheMark", "ONE#||" + full_lines("A#", 1358), true, "{@2}{X}"},
};

INSTANTIATE_TEST_SUITE_P(Editor, TheFillingKey, ::testing::ValuesIn(UNDO_CASES),
                         [](const ::testing::TestParamInfo<UndoCase>& p) { return std::string(p.param.name); });

// Text behind a paragraph end (Left from the start of a line, then typing)
// stays on its line while it is edited, but a fresh layout moves it on: the
// story before the filling key would then not open again. It is not saved
// over the old one; it goes to the recovery folder, and the message says so.
TEST_F(FullBuffer, AStoryThatWouldNotOpenAgainIsKeptAsARecoveryCopy) {
    dir.write("CAT.KBO", "THE OLD STORY");
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG));
    put_text_behind_paragraph_ends();
    go_to(LINES_BEHIND_ENDS * 21);
    host.key(0x39);  // the message's key
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, keys("#"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ("THE OLD STORY", dir.read("CAT.KBO"));
    const std::vector<RecoveredCopy> copies = recovered_copies(state.path());
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ(codes(repeat("A#B#", LINES_BEHIND_ENDS)), copies[0].content);
    EXPECT_NE(std::string::npos, said.find("CAT.KBO: too big to open again")) << said;
    EXPECT_TRUE(host.done()) << "the not-saved message was shown";
    expect_left_for_the_too_big_screen();
}

// The same lines, left with Esc or with the window closed, with no key that
// fills the buffer: saved, they would make a file that no OLD could open.
// Esc shows the not-saved message and gives the lines back to edit on; Esc
// again, or the close, keeps the story in the recovery folder. The file
// keeps the story it held, which opens.
class StoryThatWouldNotOpenAgain : public FullBuffer {
protected:
    std::array<uint8_t, STORY_BUFFER_SIZE> lines{};
    void SetUp() override {
        dir.write("CAT.KBO", "THE OLD STORY");
        ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG));
        put_text_behind_paragraph_ends();
        go_to(0);
        lines = d.story.buffer;
    }
    void expect_kept_as_a_copy(const std::string& said) {
        EXPECT_EQ("THE OLD STORY", dir.read("CAT.KBO"));
        const std::vector<RecoveredCopy> copies = recovered_copies(state.path());
        ASSERT_EQ(1u, copies.size());
        EXPECT_EQ(codes(repeat("A#B#", LINES_BEHIND_ENDS)), copies[0].content);
        EXPECT_NE(std::string::npos, said.find("CAT.KBO: too big to open again")) << said;
        EXPECT_EQ(EditResult::DONE, reopen()) << "the file opens";
    }
};

TEST_F(StoryThatWouldNotOpenAgain, EscShowsNotSavedAndGivesTheLinesBack) {
    host.key(0x39);  // the message's key: back to the story
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, keys("\x1b"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host.done()) << "the not-saved message was shown";
    EXPECT_TRUE(d.story.editor_open);
    EXPECT_EQ("THE OLD STORY", dir.read("CAT.KBO"));
    EXPECT_NE(std::string::npos, said.find("CAT.KBO: too big to open again")) << said;
    EXPECT_TRUE(lines == d.story.buffer) << "the lines are as the child left them";
    EXPECT_EQ(0, keys("{R}"));
    EXPECT_EQ(1u, d.story.cursor_index) << "the editor goes on";

    host.key(0x01);  // Esc at the message: leave
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(1, keys("\x1b"));
    expect_kept_as_a_copy(::testing::internal::GetCapturedStderr());
}

TEST_F(StoryThatWouldNotOpenAgain, TheCloseKeepsItAsACopy) {
    ::testing::internal::CaptureStderr();
    editor_close(d);
    expect_kept_as_a_copy(::testing::internal::GetCapturedStderr());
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
    EXPECT_EQ(EditResult::FULL, open_editor(c.size, c.story));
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
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, story));
    EXPECT_EQ(2, keys("{3}"));
    EXPECT_EQ(story, file());
    expect_left_for_the_too_big_screen();
    // The letter size is the one the story fits in again: OLD opens it.
    EXPECT_EQ(LetterSize::BIG, d.screen.letter_size);
    EXPECT_EQ(BIG_METRICS.line_stride, d.story.metrics.line_stride);
    EXPECT_EQ(EditResult::DONE, reopen());

    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, story));
    EXPECT_EQ(2, keys("X{3}"));
    EXPECT_EQ("X" + story, file());
    expect_left_for_the_too_big_screen();
    EXPECT_EQ(LetterSize::BIG, d.screen.letter_size);
    EXPECT_EQ(EditResult::DONE, reopen());
    EXPECT_EQ("X" + story, this->story());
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
