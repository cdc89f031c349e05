// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's ways through the library: NEW and the library limit, OLD and
// LIBRARY, DELETE with its question and pause, the too-big screen.
#include <gtest/gtest.h>

#include <string>

#include "state/language.h"
#include "support/run_kibo.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

using testing::KiboRun;
using testing::run_kibo;
using testing::TempDir;
using testing::as_big;
using testing::cells;
using testing::marked;
using testing::shown;
using testing::under;

// The expected texts come from the build's own language set, so the same checks hold for the
// English and the Spanish program.
const auto& MENU = TEXTS.menu;
const auto& WRITE = TEXTS.write_screen;
const auto& DELETE_SCREEN = TEXTS.delete_screen;
// The main menu's first choice under the marker, the way back to the menu.
const std::string HELP_MARKED = marked(MENU.msg_help_choice.text);
// The first byte of a text is its length; the extra cell is the marker's.
const int HELP_CELLS = MENU.msg_help_choice.text[0] + 1;
const std::string WRITE_MARKED = marked(MENU.msg_write_choice.text);
const int WRITE_CELLS = MENU.msg_write_choice.text[0] + 1;

// These keys count on a fresh start with no current title: the marker is then on HELP, so one Down
// reaches WRITE, and the write screen opens with NEW marked. Once a title is current the menu
// opens on WRITE instead, and the same Down would land on LIBRARY.
const std::string NEW = "key Down Enter\nkey Enter\n";  // WRITE, then NEW
const std::string OLD = "key Down Enter\nkey Down Enter\n";

// Makes S0.KBO up to S(count-1).KBO, so a count of 50 ends with S49.KBO.
void add_stories(const TempDir& dir, int count) {
    for (int i = 0; i < count; ++i) dir.write("S" + std::to_string(i) + ".KBO", "STORY");
}

// Fifty is the last count that still lets NEW through to title entry; the next test starts at 51.
TEST(LibraryPaths, NewWithFiftyStoriesAsksForATitle) {
    TempDir dir;
    add_stories(dir, 50);
    const KiboRun run = run_kibo(NEW + "screen\n", dir);
    ASSERT_EQ(1u, run.screens.size()) << run.output;
    EXPECT_EQ(shown(WRITE.msg_new_choice.text), under(run.screens[0], WRITE.msg_new_choice.text, {4, 17}));
    // A big letter takes two cells, so the label is spread out first and then compared over its
    // first 11 cells only.
    EXPECT_EQ(cells(as_big(shown(TEXTS.title_entry.msg_title_label.text)), 0, 11), run.screens[0].at(14, 4, 11));
    const PString enter = TEXTS.title_entry.msg_title_enter.text;
    EXPECT_EQ(shown(enter), under(run.screens[0], enter, {20, 9}));
}

TEST(LibraryPaths, NewWithMoreThanFiftyStoriesShowsTheLibraryIsFull) {
    // The first count past the limit, and one far beyond it.
    for (int count : {51, 200}) {
        TempDir dir;
        add_stories(dir, count);
        const KiboRun run = run_kibo(NEW + "screen\nkey Space\nscreen\n", dir);
        ASSERT_EQ(2u, run.screens.size()) << run.output;
        const auto& full = run.screens[0];
        const auto& texts = TEXTS.messages;
        for (const PlacedText& t : {texts.msg_library_full, texts.msg_must_delete, texts.msg_library_full_key})
            EXPECT_EQ(shown(t.text), under(full, t.text, t.at)) << count;
        EXPECT_EQ(HELP_MARKED, run.screens[1].at(10, 5, HELP_CELLS)) << "any key goes back to the menu";
        const std::string& errors = run.errors;
        EXPECT_NE(std::string::npos, errors.find("the library is full: more than 50 story files")) << errors;
    }
}

// The title is typed in small letters and still finds CAT.KBO.
TEST(LibraryPaths, NewWithTheTitleOfAStoryOpensThatStory) {
    TempDir dir;
    dir.write("CAT.KBO", "A CAT");
    const KiboRun run = run_kibo(NEW + "type cat\nkey Enter\nscreen\n", dir);
    ASSERT_EQ(1u, run.screens.size()) << run.output;
    // Five characters of two cells each: A, a blank, C, A, T fill 10 cells.
    EXPECT_EQ("A   C A T ", run.screens[0].at(0, 0, 10));
}

TEST(LibraryPaths, EscOrBlanksInTitleEntryGoBackWithNoTitle) {
    // Two ways to end without a title: Esc drops letters already typed, and Enter on blanks alone
    // counts as no title. Either way the marker is back on HELP, where a current title would have
    // put it on WRITE.
    for (const std::string& keys : {std::string("type ab\nkey Esc\n"), std::string("key Space Space Space Enter\n")}) {
        TempDir dir;
        const KiboRun run = run_kibo(NEW + keys + "screen\n", dir);
        ASSERT_EQ(1u, run.screens.size()) << run.output;
        EXPECT_EQ(HELP_MARKED, run.screens[0].at(10, 5, HELP_CELLS)) << keys;
    }
}

// The story just left stays the current title, and each screen on the way back opens with the
// marker where Enter is enough: WRITE, then OLD, then the story in the list.
TEST(LibraryPaths, AStoryLeftWithEscReopensWithEnterThreeTimes) {
    TempDir dir;
    const KiboRun run =
        run_kibo(NEW + "type dog\nkey Enter\ntype Hi there\nkey Esc\nscreen\n"
                       "key Enter\nscreen\nkey Enter\nscreen\nkey Enter\nscreen\n",
                 dir);
    ASSERT_EQ(4u, run.screens.size()) << run.output;
    EXPECT_EQ(WRITE_MARKED, run.screens[0].at(15, 5, WRITE_CELLS));
    EXPECT_EQ(marked(WRITE.msg_old_choice.text), run.screens[1].at(17, 17, WRITE.msg_old_choice.text[0] + 1));
    EXPECT_EQ(shown(WRITE.msg_old_choice.text), under(run.screens[2], WRITE.msg_old_choice.text, {4, 17}));
    EXPECT_EQ(shown(TEXTS.list.msg_choose_title.text), under(run.screens[2], TEXTS.list.msg_choose_title.text, {21, 14}));
    EXPECT_EQ("H i   t h e r e ", run.screens[3].at(0, 0, 16));
    EXPECT_EQ("Hi there", dir.read("DOG.KBO"));
}

TEST(LibraryPaths, LibraryOpensTheChosenStory) {
    TempDir dir;
    dir.write("OWL.KBO", "HOOT");
    const KiboRun run = run_kibo("key Down Down Enter\nscreen\nkey Enter\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    EXPECT_EQ(shown(MENU.msg_library_choice.text), under(run.screens[0], MENU.msg_library_choice.text, {4, 17}));
    EXPECT_EQ("???OWL", run.screens[0].at(8, 16, 6));
    EXPECT_EQ("H O O T ", run.screens[1].at(0, 0, 8));
}

// Up from HELP wraps round to QUIT, and the second Up reaches DELETE. The last Enter picks the
// first story listed.
const std::string DELETE = "key Up Up Enter\nkey Enter\n";

TEST(LibraryPaths, DeleteNoKeepsTheFileAndTheTitle) {
    TempDir dir;
    dir.write("CAT.KBO", "MEOW");
    // The question opens with NO marked, so a plain Enter keeps the story.
    const KiboRun run = run_kibo(DELETE + "screen\nkey Enter\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const auto& ask = run.screens[0];
    EXPECT_EQ(shown(MENU.msg_delete_choice.text), under(ask, MENU.msg_delete_choice.text, {4, 17}));
    EXPECT_EQ(shown(DELETE_SCREEN.msg_delete_question.text), under(ask, DELETE_SCREEN.msg_delete_question.text, {11, 10}));
    // The title is centred on column 20 and the question mark follows by half its length: CAT
    // fills 19 to 21 with the mark at 22, while the four letters of DOGS below start at 18 and
    // leave a blank before the mark at 23.
    EXPECT_EQ("CAT" + shown(DELETE_SCREEN.msg_question_mark), ask.at(13, 19, 4));
    EXPECT_EQ(" --- ", ask.at(14, 18, 5));
    EXPECT_EQ(marked(DELETE_SCREEN.msg_no_choice.text), ask.at(15, 17, DELETE_SCREEN.msg_no_choice.text[0] + 1));
    EXPECT_EQ(shown(DELETE_SCREEN.msg_yes_choice.text), under(ask, DELETE_SCREEN.msg_yes_choice.text, {17, 18}));
    EXPECT_EQ(WRITE_MARKED, run.screens[1].at(15, 5, WRITE_CELLS)) << "CAT is still the current title";
    EXPECT_EQ("MEOW", dir.read("CAT.KBO"));
}

TEST(LibraryPaths, DeleteYesShowsDeletedForNinetyOneTicks) {
    TempDir dir;
    dir.write("DOGS.KBO", "WOOF");
    // The two screens stand on either side of the pause's end: after 85 ticks the message is still
    // up, after 95 the menu is back. At 54.9 ms a tick, 91 ticks last about 5 seconds.
    const KiboRun run = run_kibo(DELETE + "key Down Enter\nwait 85\nscreen\nwait 10\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const auto& done = run.screens[0];
    EXPECT_EQ("DOGS " + shown(DELETE_SCREEN.msg_question_mark), done.at(13, 18, 6));
    EXPECT_EQ("DOGS " + shown(DELETE_SCREEN.msg_deleted), done.at(20, 14, 5 + DELETE_SCREEN.msg_deleted[0]));
    EXPECT_EQ("----", done.at(21, 14, 4));
    EXPECT_EQ(HELP_MARKED, run.screens[1].at(10, 5, HELP_CELLS)) << "the title is dropped";
    EXPECT_FALSE(dir.exists("DOGS.KBO"));
}

TEST(LibraryPaths, AStoryTooBigForMemoryShowsItsScreenAndKeepsTheTitle) {
    TempDir dir;
    // 28 x 1024 bytes, a size that is already refused.
    dir.write("BIG.KBO", std::string(28672, 'A'));
    const KiboRun run = run_kibo(OLD + "key Enter\nscreen\nkey Space\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    for (const PlacedText& t : {TEXTS.messages.msg_too_big, TEXTS.messages.msg_too_big_key})
        EXPECT_EQ(shown(t.text), under(run.screens[0], t.text, t.at));
    EXPECT_EQ(WRITE_MARKED, run.screens[1].at(15, 5, WRITE_CELLS));
    EXPECT_EQ(std::string(28672, 'A'), dir.read("BIG.KBO"));
    const std::string& errors = run.errors;
    EXPECT_NE(std::string::npos, errors.find("BIG.KBO: the story is too big for memory")) << errors;
}

// Each build reads a story file by its own rule, also one the other build
// wrote: ñ (A4h) comes back in Spanish and as '$' (24h, bit 7 cleared) in
// English; what is saved again is what was read.
TEST(LibraryPaths, AStoryOpensByTheReadingRuleOfTheBuild) {
    TempDir dir;
    dir.write("CAT.KBO", "A\xA4\rB");
    const KiboRun run = run_kibo(OLD + "key Enter\nscreen\nkey Esc\n", dir);
    ASSERT_EQ(1u, run.screens.size()) << run.output;
    const bool spanish = TEXTS.rules.reading_rules == ReadingRules::SPANISH;
    // Three characters of two cells each make the 6 cells; the carriage return shows as the house
    // sign. The count is in cells, not bytes, as ñ and the house take several bytes in UTF-8.
    EXPECT_EQ(spanish ? "A \u00f1 \u2302 " : "A $ \u2302 ", run.screens[0].at(0, 0, 6));
    EXPECT_EQ("A\xA4\rB", dir.read("CAT.KBO")) << "left unchanged, the file is not written back";
}

}  // namespace
}  // namespace kibo
