// SPDX-License-Identifier: GPL-3.0-or-later
// PRINT in the whole program on the headless host: what reaches the raw
// printer file, the error screen of a printer that is not there, the too-big
// screen, and the letter size and colours the child finds afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "state/language.h"
#include "state/screen_state.h"
#include "state/story_state.h"
#include "support/print_streams.h"
#include "state/language.h"
#include "support/run_kibo.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

using support::print::image_job;
using support::print::same_stream;
using support::print::stored_ink;
using support::print::text_job;
using testing::KiboRun;
using testing::ScreenText;
using testing::run_kibo;
using testing::TempDir;
const std::string MENU_TEXT = testing::shown(TEXTS.menu.msg_menu.text);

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
        EXPECT_EQ(MENU_TEXT, testing::under(menu, TEXTS.menu.msg_menu.text, {4, 19}));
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
    const auto& printer = TEXTS.printer;
    EXPECT_TRUE(testing::shows(run.screens[0], printer.msg_printer_off_line.text, {12, 4}));
    EXPECT_TRUE(testing::shows(run.screens[0], printer.msg_return_to_menu.text, {15, 2}));
    EXPECT_EQ(MENU_TEXT, testing::under(run.screens[1], TEXTS.menu.msg_menu.text, {4, 19}));
    const PString write = TEXTS.menu.msg_write_choice.text;
    EXPECT_EQ(testing::marked(write), run.screens[1].at(15, 5, write[0] + 1)) << "CAT is still the current title";
}

// A raw printer file that takes nothing (a FIFO that nothing reads, a device
// that is full) never holds the program up: each PRINT shows the error
// screen, says why on standard error, and the next PRINT tries again.
TEST(PrintProgram, ARawPrinterThatTakesNothingIsNotOnLineAtEachPrint) {
    struct Case {
        const char* file;  // in the story folder unless absolute
        const char* reason;
    };
    for (const Case& c : {Case{"fifo", "it is a FIFO that nothing reads"}, Case{"/dev/full", "No space left on device"}}) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        dir.write("CAT.KBO", "A CAT");
        const std::string file = c.file[0] == '/' ? std::string(c.file) : dir.file(c.file);
        if (c.file[0] != '/') {
            ASSERT_EQ(0, ::mkfifo(file.c_str(), 0600));
        }
        const KiboRun run = run_kibo(FIRST_PRINT_BIG + "screen\nkey Space\n" + PRINT_KEEPING_SIZE + "screen\nkey Space\n",
                                     dir, "--printer raw:" + file);
        EXPECT_EQ(0, run.exit_code) << run.errors;
        ASSERT_EQ(2u, run.screens.size()) << run.output;
        for (const ScreenText& screen : run.screens)
            EXPECT_TRUE(testing::shows(screen, TEXTS.printer.msg_printer_off_line.text, {12, 4}));
        size_t said = 0;
        for (size_t at = run.errors.find(file + ": " + c.reason); at != std::string::npos;
             at = run.errors.find(file + ": " + c.reason, at + 1))
            ++said;
        EXPECT_EQ(2u, said) << "once at each print:\n" << run.errors;
        EXPECT_EQ("A CAT", dir.read("CAT.KBO"));
    }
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
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(4, run.screens[i].mode);
        for (const PlacedText& t : {TEXTS.messages.msg_too_big, TEXTS.messages.msg_too_big_key})
            EXPECT_EQ(testing::shown(t.text), testing::under(run.screens[i], t.text, t.at));
    }
    EXPECT_EQ(4, run.screens[2].mode) << "the editor in BIG letters";
    // The page label with the number 1 in its last two places.
    const std::string page = testing::shown(TEXTS.status_line.msg_page);
    EXPECT_EQ(page.substr(0, page.size() - 1) + "1", run.screens[2].at(24, 0, int(page.size())));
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
        EXPECT_EQ(MENU_TEXT, testing::under(run.screens[0], TEXTS.menu.msg_menu.text, {4, 19}));
        int width = 0, height = 0;
        const std::vector<uint8_t> pixels = testing::read_screenshot(shot, width, height);
        ASSERT_EQ(320 * 200, int(pixels.size()));
        EXPECT_EQ(c.background, pixels[0]);
        EXPECT_TRUE(same_stream(text_job({"A CAT"}), printed(dir)));
    }
}

}  // namespace
}  // namespace kibo
