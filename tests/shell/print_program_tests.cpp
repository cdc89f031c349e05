// PRINT in the whole program on the headless host: what reaches the raw
// printer file, the error screen of a printer that is not there, the too-big
// screen, and the letter size and colours the child finds afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/language.h"
#include "state/screen_state.h"
#include "state/story_state.h"
#include "support/print_streams.h"
#include "support/run_kibo.h"

namespace kibo {
namespace {

using support::print::image_job;
using support::print::same_stream;
using support::print::stored_ink;
using support::print::text_job;
using testing::KiboRun;
using testing::run_kibo;
using testing::TempDir;

// WRITE, NEW and the title CAT: the editor opens on an empty story.
const std::string NEW_CAT = "key Down Enter\nkey Enter\ntype CAT\nkey Enter\n";
// From the menu with a current title (WRITE highlighted): PRINT, the size
// (Enter keeps the one the picker opens on, the editor's), the title.
const std::string PRINT_KEEPING_SIZE = "key Down Down Enter\nkey Enter\nkey Enter\n";
const std::string PRINT_OTHER_SIZE = "key Down Down Enter\nkey Up Enter\nkey Enter\n";
// From the first menu (HELP highlighted): PRINT, BIG, the first title.
const std::string FIRST_PRINT_BIG = "key Down Down Down Enter\nkey Enter\nkey Enter\n";

std::string raw_printer(const TempDir& dir) { return "--printer raw:" + dir.file("out.prn"); }
std::string printed(const TempDir& dir) { return dir.exists("out.prn") ? dir.read("out.prn") : ""; }

TEST(PrintProgram, AStoryWrittenThenPrintedInLittleAndInBigLetters) {
    TempDir dir;
    const KiboRun run = run_kibo(NEW_CAT + "type ONCE UPON A TIME\nkey Enter\ntype THE END\nkey Esc\n" +
                                     PRINT_OTHER_SIZE + "screen\n" + PRINT_KEEPING_SIZE + "screen\n",
                                 dir, raw_printer(dir));
    EXPECT_EQ(0, run.exit_code) << run.output;
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    for (const auto& menu : run.screens) {
        EXPECT_EQ(4, menu.mode);
        EXPECT_EQ("MENU", menu.at(4, 19, 4));
    }
    const std::vector<std::string> lines{"ONCE UPON A TIME", "THE END"};
    EXPECT_TRUE(same_stream(text_job(lines) + image_job(lines, stored_ink), printed(dir)));
    EXPECT_EQ("ONCE UPON A TIME\rTHE END", dir.read("CAT.KBO"));
}

TEST(PrintProgram, NoPrinterShowsTheErrorScreenUntilAKey) {
    TempDir dir;
    dir.write("CAT.KBO", "A CAT");
    const KiboRun run = run_kibo(FIRST_PRINT_BIG + "screen\nkey Space\nscreen\n", dir, "--printer none");
    EXPECT_EQ(0, run.exit_code) << run.output;
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    EXPECT_EQ(4, run.screens[0].mode);
    EXPECT_EQ("THE PRINTER IS NOT ON LINE", run.screens[0].at(12, 4, 26));
    EXPECT_EQ("PRESS ANY KEY TO RETURN TO MENU", run.screens[0].at(15, 2, 31));
    EXPECT_EQ("MENU", run.screens[1].at(4, 19, 4));
    EXPECT_EQ("???WRITE", run.screens[1].at(15, 5, 8)) << "CAT is still the current title";
}

// A story of 28,672 bytes, printed in BIG and then in LITTLE letters: the
// too-big screen each time, nothing printed, and the next story still opens
// in BIG letters.
TEST(PrintProgram, ATooBigStoryShowsTheTooBigScreenInEitherSize) {
    TempDir dir;
    dir.write("CAT.KBO", std::string(STORY_BUFFER_SIZE, 'A'));
    const std::string new_dog = "key Enter\nkey Up Enter\ntype DOG\nkey Enter\n";
    const KiboRun run = run_kibo(FIRST_PRINT_BIG + "screen\nkey Space\n" + PRINT_OTHER_SIZE + "screen\nkey Space\n" +
                                     new_dog + "screen\nkey Esc\n",
                                 dir, raw_printer(dir));
    EXPECT_EQ(0, run.exit_code) << run.output;
    ASSERT_EQ(3u, run.screens.size()) << run.output;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(4, run.screens[i].mode);
        EXPECT_EQ("STORY IS TOO BIG FOR MEMORY", run.screens[i].at(8, 7, 27));
        EXPECT_EQ("PRESS ANY KEY TO CONTINUE", run.screens[i].at(11, 8, 25));
    }
    EXPECT_EQ(4, run.screens[2].mode) << "the editor in BIG letters";
    EXPECT_EQ("PAGE  1", run.screens[2].at(24, 0, 7));
    EXPECT_EQ("", printed(dir));
}

// The menu's background after PRINT in LITTLE letters: the colour scheme's
// own (black for scheme 1) when the switch back led to BIG letters, blue
// when the editor was in LITTLE letters.
TEST(PrintProgram, TheMenuComesBackOnTheBackgroundOfTheSizeTheChildHad) {
    struct Case {
        std::string editor_keys;
        uint8_t background;
    };
    const std::vector<Case> cases{{"key F2\n", 0}, {"key F3 F2\n", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor_keys);
        TempDir dir;
        const std::string shot = dir.file("menu.png");
        const KiboRun run = run_kibo(NEW_CAT + "type A CAT\n" + c.editor_keys + "key Esc\n" + "key Down Down Enter\n" +
                                         (c.editor_keys.find("F3") == std::string::npos ? "key Up Enter\n"
                                                                                        : "key Enter\n") +
                                         "key Enter\nscreen\nscreenshot " + shot + "\n",
                                     dir, raw_printer(dir));
        ASSERT_EQ(1u, run.screens.size()) << run.output;
        EXPECT_EQ("MENU", run.screens[0].at(4, 19, 4));
        int width = 0, height = 0;
        const std::vector<uint8_t> pixels = testing::read_screenshot(shot, width, height);
        ASSERT_EQ(320 * 200, int(pixels.size()));
        EXPECT_EQ(c.background, pixels[0]);
        EXPECT_TRUE(same_stream(text_job({"A CAT"}), printed(dir)));
    }
}

}  // namespace
}  // namespace kibo
