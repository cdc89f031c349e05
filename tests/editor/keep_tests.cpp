// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the open story when the person may be leaving (a hidden page):
// saved as Esc would save it, or copied to the recovery folder where it
// cannot be, and the editor carries on exactly as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/editor_loop.h"
#include "editor/engine.h"
#include "editor/keep_story.h"
#include "pc/memory.h"
#include "support/screen_texts.h"

namespace kibo::testing {
namespace {

class KeepStory : public EditorTest {
protected:
    std::vector<uint8_t> screen_memory() const {
        auto screen = pc::memory::screen(m);
        return {screen.begin(), screen.end()};
    }
};

TEST_F(KeepStory, SavesTheOpenStoryAndTheEditorCarriesOn) {
    for (LetterSize size : {LetterSize::BIG, LetterSize::LITTLE}) {
        SCOPED_TRACE(size == LetterSize::BIG ? "BIG" : "LITTLE");
        ASSERT_EQ(EditResult::DONE, open_editor(size, "THE CAT SAT#ON THE MAT"));
        keys("{@7}X");
        const std::vector<std::string> lines_before = lines();
        const uint16_t cursor = d.story.cursor_index;
        const std::vector<uint8_t> screen = screen_memory();
        keep_open_story(d);
        EXPECT_EQ("THE CATX SAT#ON THE MAT", file());
        EXPECT_TRUE(d.story.editor_open);
        EXPECT_EQ(lines_before, lines());
        EXPECT_EQ(cursor, d.story.cursor_index);
        EXPECT_EQ(screen, screen_memory());
        // Typing goes on where it was, and Esc saves what it made.
        keys("Y");
        EXPECT_EQ(1, keys("\x1b"));
        EXPECT_EQ("THE CATXY SAT#ON THE MAT", file());
    }
}

// A story that cannot be saved goes to the recovery folder, and stays in
// the editor as it was; the old file keeps what it held.
TEST_F(KeepStory, AStoryThatCannotBeSavedIsCopiedAndStaysOpen) {
    dir.write("CAT.KBO", "OLD");
    ASSERT_EQ(0, chmod((dir.path() + "/CAT.KBO").c_str(), 0444));
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::LITTLE, "NEW STORY"));
    keys("{@3}X");
    const std::vector<std::string> lines_before = lines();
    ::testing::internal::CaptureStderr();
    keep_open_story(d);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ("OLD", dir.read("CAT.KBO"));
    const std::vector<RecoveredCopy> copies = recovered_copies(state.path());
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ("NEWX STORY", copies[0].content);
    EXPECT_NE(std::string::npos, said.find("not saved")) << said;
    EXPECT_TRUE(d.story.editor_open);
    EXPECT_EQ(lines_before, lines());
    EXPECT_FALSE(d.story.story_lost);
}

// The line that names the copy stays one line when the copy's folder has a
// newline in its name.
TEST_F(KeepStory, TheLineThatNamesTheCopyStaysOneLine) {
    dir.write("CAT.KBO", "OLD");
    ASSERT_EQ(0, chmod((dir.path() + "/CAT.KBO").c_str(), 0444));
    const std::string base = state.path() + "/two\nlines";
    ASSERT_EQ(0, mkdir(base.c_str(), 0700));
    m.recovery.base = base;
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::LITTLE, "NEW STORY"));
    keys("X");
    ::testing::internal::CaptureStderr();
    keep_open_story(d);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(1u, recovered_copies(base).size());
    EXPECT_NE(std::string::npos, said.find("a copy is kept in " + state.path() + "/two\\nlines/kibo/recovered/CAT-"))
        << said;
    EXPECT_EQ(said.size() - 1, said.find('\n')) << said;
}

// The whole program: `hide` reaches the keep (a story that cannot be saved
// gets a copy at once, and another at the close that ends the run), and
// the screen the child comes back to is the one that was left.
TEST(KeepProgram, AHiddenPageKeepsTheStoryAndComesBackToTheSameScreen) {
    TempDir dir;
    StateHome state;
    dir.write("CAT.KBO", "OLD");
    ASSERT_EQ(0, chmod(dir.file("CAT.KBO").c_str(), 0444));
    const KiboRun run = run_kibo("key Down Enter\nkey Down Enter\nkey Enter\n"
                                 "type !\nscreen\nhide\nscreen\n",
                                 dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    EXPECT_EQ(run.screens[0].rows, run.screens[1].rows);
    const std::vector<RecoveredCopy> copies = recovered_copies(state.path());
    ASSERT_EQ(2u, copies.size()) << run.errors;
    EXPECT_EQ("!OLD", copies[0].content);
    EXPECT_EQ("!OLD", copies[1].content);
    EXPECT_EQ("OLD", dir.read("CAT.KBO"));
}

// On a screen with no story open, a hidden page changes nothing.
TEST(KeepProgram, HiddenOnTheMenuKeepsNothing) {
    TempDir dir;
    StateHome state;
    const KiboRun run = run_kibo("screen\nhide\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    EXPECT_EQ(run.screens[0].rows, run.screens[1].rows);
    EXPECT_TRUE(folder_names(dir.path()).empty());
    EXPECT_TRUE(recovered_copies(state.path()).empty());
}

}  // namespace
}  // namespace kibo::testing
