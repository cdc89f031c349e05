// SPDX-License-Identifier: GPL-3.0-or-later
// PRINT from the letter-size choice on, in process: the size switch there and
// back, the screen the story stands on while it prints (seen by the printer
// as the first byte arrives), the too-big and unreadable stories, and the
// screen the menu gets back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/bios/video.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "drawing/screen.h"
#include "shell/menu_screens.h"
#include "state/data_area.h"
#include "state/language.h"
#include "support/print_streams.h"
#include "support/printer_machine.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

using support::print::image_job;
using support::print::same_stream;
using support::print::stored_ink;
using support::print::text_job;

constexpr uint8_t SCAN_ENTER = 0x1C, SCAN_SPACE = 0x39;
constexpr uint8_t BLUE = 1, BLACK = 0, RED = 4;

// What the screen was when the printer got its first byte.
struct PrintScreen {
    bool seen = false;
    uint8_t mode = 0;
    uint8_t background = 0;  // the border in the text modes
    bool all_white_on_blue = false;
    std::vector<std::string> lines;
};

class PrintPath : public testing::PrinterMachineTest {
protected:
    PrintScreen during;

    void SetUp() override {
        PrinterMachineTest::SetUp();
        d.library.found_name = pc::far_add(pc::dos::get_transfer_address(m), pc::dos::FIND_NAME);
        apply_colour_scheme(d);
        printer.on_byte = [this](uint8_t) {
            if (!during.seen) during = look();
        };
    }

    // The editor was last left in this size and scheme: the menu's screen.
    void editor_left_in(LetterSize size, uint8_t scheme) {
        d.screen.letter_size = size;
        d.story.metrics = size == LetterSize::BIG ? BIG_METRICS : LITTLE_METRICS;
        d.screen.colour_scheme = scheme;
        return_to_menu_screen(d);
    }

    // PRINT's keys: the letter size, then the only title of the list.
    void choose(LetterSize size) {
        if (size != d.screen.letter_size) host.key(SCAN_SPACE);
        host.key(SCAN_ENTER);
        host.key(SCAN_ENTER);
    }
    Next print(LetterSize size) {
        choose(size);
        return print_screen(d);
    }

    uint8_t background() const { return m.cga.colour_select & 0x0F; }

    PrintScreen look() const {
        PrintScreen s;
        s.seen = true;
        s.mode = pc::bios::video_mode(m);
        s.background = background();
        const auto memory = pc::memory::screen(m);
        s.all_white_on_blue = true;
        for (size_t cell = 0; cell < 1000; ++cell) s.all_white_on_blue &= memory[cell * 2 + 1] == 0x1F;
        s.lines = screen_lines();
        return s;
    }
};

struct SizeCase {
    LetterSize editor;
    uint8_t scheme;
    LetterSize printed;
    uint8_t menu_background;  // afterwards
};

// The story stands on the screen in the printed size while it prints, white
// on blue in LITTLE letters; afterwards the size is the child's again, and
// the menu has a graphics screen: on blue after LITTLE letters, on the
// scheme's background when the switch back led to BIG.
TEST_F(PrintPath, PrintsInTheChosenSizeAndGivesTheChildsSizeBack) {
    const std::string story = "ONCE UPON A TIME THERE WAS A CAT WHO SAT\rTHE END";
    const std::vector<SizeCase> cases{
        {LetterSize::BIG, 0, LetterSize::BIG, BLUE},        {LetterSize::BIG, 1, LetterSize::LITTLE, BLACK},
        {LetterSize::BIG, 2, LetterSize::LITTLE, RED},      {LetterSize::LITTLE, 1, LetterSize::LITTLE, BLUE},
        {LetterSize::LITTLE, 2, LetterSize::BIG, BLUE},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "editor " << int(c.editor) << " scheme " << int(c.scheme) << ", print "
                                          << int(c.printed));
        dir.write("CAT.KBO", story);
        editor_left_in(c.editor, c.scheme);
        printer.bytes.clear();
        during = {};
        EXPECT_EQ(Next::MAIN_MENU, print(c.printed));

        ASSERT_TRUE(during.seen);
        if (c.printed == LetterSize::LITTLE) {
            EXPECT_TRUE(same_stream(text_job({"ONCE UPON A TIME THERE WAS A CAT WHO SAT", "THE END"}), printed()));
            EXPECT_EQ(pc::bios::MODE_TEXT_40, during.mode);
            EXPECT_TRUE(during.all_white_on_blue);
            EXPECT_EQ(BLUE, during.background) << "the border";
            EXPECT_EQ("ONCE UPON A TIME THERE WAS A CAT WHO SAT", during.lines[0]);
            EXPECT_EQ("THE END ", during.lines[1].substr(0, 8));
        } else {
            const std::vector<std::string> lines{"ONCE UPON A TIME ", "THERE WAS A CAT WHO ", "SAT\r", "THE END"};
            EXPECT_TRUE(same_stream(image_job(lines, stored_ink), printed()));
            EXPECT_EQ(pc::bios::MODE_GRAPHICS, during.mode);
            EXPECT_EQ("O N C E   U P O N ", during.lines[0].substr(0, 18));
        }
        EXPECT_EQ(c.editor, d.screen.letter_size);
        EXPECT_EQ(c.editor == LetterSize::BIG ? 21 : 41, d.story.metrics.line_stride);
        EXPECT_EQ(c.editor != c.printed, d.shell.print_size_switched);
        EXPECT_EQ(pc::bios::MODE_GRAPHICS, pc::bios::video_mode(m));
        EXPECT_EQ(c.menu_background, background());
        EXPECT_EQ(story, dir.read("CAT.KBO")) << "printing changes no file";
    }
}

// A file of 28,672 bytes is too big to load, and one that loads can be too
// big to lay out in the chosen size (one-word paragraphs take 21 cells in BIG
// letters, 41 in LITTLE). Either way nothing is printed, the too-big screen
// follows on the graphics screen and the child keeps the letter size it had.
TEST_F(PrintPath, ATooBigStoryPrintsNothingAndKeepsTheChildsSize) {
    std::string paragraphs;
    for (int i = 0; i < 800; ++i) paragraphs += "A\r";
    struct TooBig {
        std::string file;
        LetterSize editor, printed;
        uint8_t menu_background;  // scheme 1's black after a switch back to BIG
    };
    const std::string full(STORY_BUFFER_SIZE, 'A');
    const std::vector<TooBig> cases{
        {full, LetterSize::BIG, LetterSize::BIG, BLUE},          {full, LetterSize::BIG, LetterSize::LITTLE, BLACK},
        {full, LetterSize::LITTLE, LetterSize::LITTLE, BLUE},    {full, LetterSize::LITTLE, LetterSize::BIG, BLUE},
        {paragraphs, LetterSize::BIG, LetterSize::LITTLE, BLACK},
        {paragraphs, LetterSize::LITTLE, LetterSize::LITTLE, BLUE},
    };
    for (const TooBig& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.file.size() << " bytes, editor " << int(c.editor) << ", print "
                                          << int(c.printed));
        dir.write("CAT.KBO", c.file);
        editor_left_in(c.editor, 1);
        EXPECT_EQ(Next::TOO_BIG, print(c.printed));
        EXPECT_EQ("", printed());
        EXPECT_EQ(c.editor, d.screen.letter_size);
        EXPECT_EQ(c.editor == LetterSize::BIG ? 21 : 41, d.story.metrics.line_stride);
        EXPECT_EQ(pc::bios::MODE_GRAPHICS, pc::bios::video_mode(m));
        EXPECT_EQ(c.menu_background, background());
        EXPECT_EQ(c.file, dir.read("CAT.KBO"));
    }
}

TEST_F(PrintPath, AStoryThatCannotBeReadSaysSoAndKeepsTheChildsSize) {
    dir.write("CAT.KBO", "A CAT");
    ASSERT_EQ(0, chmod(dir.file("CAT.KBO").c_str(), 0));
    editor_left_in(LetterSize::BIG, 0);
    choose(LetterSize::LITTLE);
    host.check([this] {
        const PlacedText& t = TEXTS.messages.msg_not_opened;
        EXPECT_EQ(testing::shown(t.text), testing::cells(look().lines[t.at.row], t.at.column, t.text[0]));
    });
    host.key(SCAN_ENTER);
    EXPECT_EQ(Next::MAIN_MENU, print_screen(d));
    EXPECT_TRUE(host.done());
    EXPECT_EQ("", printed());
    EXPECT_EQ(LetterSize::BIG, d.screen.letter_size);
    EXPECT_EQ(pc::bios::MODE_GRAPHICS, pc::bios::video_mode(m));
}

// The error screen takes its key, then the size goes back as after printing.
TEST_F(PrintPath, APrinterNotOnLineShowsItsScreenThenTheSizeGoesBack) {
    dir.write("CAT.KBO", "A CAT");
    printer.paper_bytes = 0;
    editor_left_in(LetterSize::BIG, 1);
    choose(LetterSize::LITTLE);
    host.check([this] {
        const PString t = TEXTS.printer.msg_printer_off_line.text;
        EXPECT_EQ(testing::shown(t), testing::cells(look().lines[12], 4, t[0]));
    });
    host.key(SCAN_SPACE);
    EXPECT_EQ(Next::MAIN_MENU, print_screen(d));
    EXPECT_TRUE(host.done());
    EXPECT_EQ("", printed());
    EXPECT_EQ(LetterSize::BIG, d.screen.letter_size);
    EXPECT_EQ(pc::bios::MODE_GRAPHICS, pc::bios::video_mode(m));
    EXPECT_EQ(BLACK, background()) << "scheme 1's, from the switch back to BIG";
}

}  // namespace
}  // namespace kibo
