// The menu's ways through the library: NEW and the library limit, OLD and
// LIBRARY, DELETE with its question and pause, the too-big screen.
#include <gtest/gtest.h>

#include <string>

#include "support/run_kibo.h"

namespace kibo {
namespace {

using testing::KiboRun;
using testing::run_kibo;
using testing::TempDir;

const std::string NEW = "key Down Enter\nkey Enter\n";  // WRITE, then NEW
const std::string OLD = "key Down Enter\nkey Down Enter\n";

void add_stories(const TempDir& dir, int count) {
    for (int i = 0; i < count; ++i) dir.write("S" + std::to_string(i) + ".KBO", "STORY");
}

TEST(LibraryPaths, NewWithFiftyStoriesAsksForATitle) {
    TempDir dir;
    add_stories(dir, 50);
    const KiboRun run = run_kibo(NEW + "screen\n", dir);
    ASSERT_EQ(1u, run.screens.size()) << run.output;
    EXPECT_EQ("- NEW", run.screens[0].at(4, 17, 5));
    EXPECT_EQ("T I T L E :", run.screens[0].at(14, 4, 11));
    EXPECT_EQ("PRESS ENTER TO CONTINUE", run.screens[0].at(20, 9, 23));
}

TEST(LibraryPaths, NewWithMoreThanFiftyStoriesShowsTheLibraryIsFull) {
    for (int count : {51, 200}) {
        TempDir dir, scratch;
        add_stories(dir, count);
        const KiboRun run = run_kibo(NEW + "screen\nkey Space\nscreen\n", dir, "2>'" + scratch.file("stderr.txt") + "'");
        ASSERT_EQ(2u, run.screens.size()) << run.output;
        const auto& full = run.screens[0];
        EXPECT_EQ("LIBRARY FULL", full.at(4, 14, 12)) << count;
        EXPECT_EQ("MUST DELETE TITLE", full.at(7, 11, 17));
        EXPECT_EQ("PRESS ANY KEY TO CONTINUE", full.at(11, 7, 25));
        EXPECT_EQ("???HELP", run.screens[1].at(10, 5, 7)) << "any key goes back to the menu";
        const std::string errors = scratch.read("stderr.txt");
        EXPECT_NE(std::string::npos, errors.find("the library is full: more than 50 story files")) << errors;
    }
}

TEST(LibraryPaths, NewWithTheTitleOfAStoryOpensThatStory) {
    TempDir dir;
    dir.write("CAT.KBO", "A CAT");
    const KiboRun run = run_kibo(NEW + "type cat\nkey Enter\nscreen\n", dir);
    ASSERT_EQ(1u, run.screens.size()) << run.output;
    EXPECT_EQ("A   C A T ", run.screens[0].at(0, 0, 10));
}

TEST(LibraryPaths, EscOrBlanksInTitleEntryGoBackWithNoTitle) {
    for (const std::string& keys : {std::string("type ab\nkey Esc\n"), std::string("key Space Space Space Enter\n")}) {
        TempDir dir;
        const KiboRun run = run_kibo(NEW + keys + "screen\n", dir);
        ASSERT_EQ(1u, run.screens.size()) << run.output;
        EXPECT_EQ("???HELP", run.screens[0].at(10, 5, 7)) << keys;
    }
}

TEST(LibraryPaths, AStoryLeftWithEscReopensWithEnterThreeTimes) {
    TempDir dir;
    const KiboRun run =
        run_kibo(NEW + "type dog\nkey Enter\ntype Hi there\nkey Esc\nscreen\n"
                       "key Enter\nscreen\nkey Enter\nscreen\nkey Enter\nscreen\n",
                 dir);
    ASSERT_EQ(4u, run.screens.size()) << run.output;
    EXPECT_EQ("???WRITE", run.screens[0].at(15, 5, 8));
    EXPECT_EQ("???OLD", run.screens[1].at(17, 17, 6));
    EXPECT_EQ("- OLD", run.screens[2].at(4, 17, 5));
    EXPECT_EQ("CHOOSE TITLE", run.screens[2].at(21, 14, 12));
    EXPECT_EQ("H i   t h e r e ", run.screens[3].at(0, 0, 16));
    EXPECT_EQ("Hi there", dir.read("DOG.KBO"));
}

TEST(LibraryPaths, LibraryOpensTheChosenStory) {
    TempDir dir;
    dir.write("OWL.KBO", "HOOT");
    const KiboRun run = run_kibo("key Down Down Enter\nscreen\nkey Enter\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    EXPECT_EQ("- LIBRARY", run.screens[0].at(4, 17, 9));
    EXPECT_EQ("???OWL", run.screens[0].at(8, 16, 6));
    EXPECT_EQ("H O O T ", run.screens[1].at(0, 0, 8));
}

const std::string DELETE = "key Up Up Enter\nkey Enter\n";

TEST(LibraryPaths, DeleteNoKeepsTheFileAndTheTitle) {
    TempDir dir;
    dir.write("CAT.KBO", "MEOW");
    const KiboRun run = run_kibo(DELETE + "screen\nkey Enter\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const auto& ask = run.screens[0];
    EXPECT_EQ("- DELETE", ask.at(4, 17, 8));
    EXPECT_EQ("DO YOU WANT TO DELETE", ask.at(11, 10, 21));
    EXPECT_EQ("CAT?", ask.at(13, 19, 4));
    EXPECT_EQ(" --- ", ask.at(14, 18, 5));
    EXPECT_EQ("???NO", ask.at(15, 17, 5));
    EXPECT_EQ("- YES", ask.at(17, 18, 5));
    EXPECT_EQ("???WRITE", run.screens[1].at(15, 5, 8)) << "CAT is still the current title";
    EXPECT_EQ("MEOW", dir.read("CAT.KBO"));
}

TEST(LibraryPaths, DeleteYesShowsDeletedForNinetyOneTicks) {
    TempDir dir;
    dir.write("DOGS.KBO", "WOOF");
    const KiboRun run = run_kibo(DELETE + "key Down Enter\nwait 85\nscreen\nwait 10\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const auto& done = run.screens[0];
    EXPECT_EQ("DOGS ?", done.at(13, 18, 6));
    EXPECT_EQ("DOGS  DELETED", done.at(20, 14, 13));
    EXPECT_EQ("----", done.at(21, 14, 4));
    EXPECT_EQ("???HELP", run.screens[1].at(10, 5, 7)) << "the title is dropped";
    EXPECT_FALSE(dir.exists("DOGS.KBO"));
}

TEST(LibraryPaths, AStoryTooBigForMemoryShowsItsScreenAndKeepsTheTitle) {
    TempDir dir, scratch;
    dir.write("BIG.KBO", std::string(28672, 'A'));
    const KiboRun run = run_kibo(OLD + "key Enter\nscreen\nkey Space\nscreen\n", dir, "2>'" + scratch.file("stderr.txt") + "'");
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    EXPECT_EQ("STORY IS TOO BIG FOR MEMORY", run.screens[0].at(8, 7, 27));
    EXPECT_EQ("PRESS ANY KEY TO CONTINUE", run.screens[0].at(11, 8, 25));
    EXPECT_EQ("???WRITE", run.screens[1].at(15, 5, 8));
    EXPECT_EQ(std::string(28672, 'A'), dir.read("BIG.KBO"));
    const std::string errors = scratch.read("stderr.txt");
    EXPECT_NE(std::string::npos, errors.find("BIG.KBO: the story is too big for memory")) << errors;
}

}  // namespace
}  // namespace kibo
