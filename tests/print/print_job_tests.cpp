// SPDX-License-Identifier: GPL-3.0-or-later
// The two print jobs against the exact bytes a printer receives, and the
// sender's status check with its error screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/story_machine.h"
#include "keyboard/keyboard_hook.h"
#include "pc/bios/keyboard.h"
#include "pc/bios/video.h"
#include "pc/keyboard_input.h"
#include "pc/machine.h"
#include "print/print_job.h"
#include "state/data_area.h"
#include "state/language.h"
#include "support/fake_host.h"
#include "support/print_streams.h"
#include "support/printer_machine.h"
#include "support/recording_device.h"
#include "support/run_kibo.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

namespace job = support::print::job;
using support::print::image_job;
using support::print::image_line;
using support::print::same_stream;
using support::print::stored_ink;
using support::print::text_job;
using support::print::text_line;
using support::print::top_margin;

constexpr uint16_t LITTLE_STRIDE = 41;
constexpr uint8_t SCAN_A = 0x1E, SCAN_B = 0x30;

std::string repeat(const std::string& piece, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += piece;
    return s;
}

// The jobs use no file of the machine's folder.
class PrintJob : public testing::PrinterMachineTest {
protected:
    // The story in line form: each text from the start of its line.
    void put_lines(uint16_t stride, const std::vector<std::string>& lines) {
        d.story.buffer.fill(0);
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t k = 0; k < lines[i].size(); ++k) d.story.buffer[i * stride + k] = uint8_t(lines[i][k]);
    }
    void print(uint16_t stride) { print_story(d, stride, d.story.buffer, d.screen.big_font); }
    std::string big_job(const std::vector<std::string>& lines) const { return image_job(lines, stored_ink); }
    // A key waiting in the BIOS buffer, as if pressed while the job ran.
    void key_waiting(uint8_t scan) {
        pc::keyboard::host_key(m, scan, true);
        pc::keyboard::host_key(m, scan, false);
    }
    int key_reads_that_waited() const {
        int n = 0;
        for (const auto& w : host.waits) n += w.reason == pc::WaitReason::KeyRead;
        return n;
    }
    // Row 12 from column 4 on as the error screen leaves it: its text, then blanks.
    static std::string off_line_text() {
        std::string text = testing::shown(TEXTS.printer.msg_printer_off_line.text);
        return text + std::string(size_t(36 - TEXTS.printer.msg_printer_off_line.text[0]), ' ');
    }
};

TEST_F(PrintJob, AnEmptyStoryIsTheSetUpTheTopMarginAndTheFeed) {
    print(LITTLE_STRIDE);
    EXPECT_EQ(job::TEXT_SETUP + top_margin() + job::FORM_FEED, printed());
    EXPECT_EQ(std::string("\x1B\x44\x14\x00\x1B\x45\r\n\r\n\r\n\r\n\x0C", 15), printed());
    printer.bytes.clear();
    print(BIG_METRICS.line_stride);
    EXPECT_EQ(std::string("\x1B\x33\x18\r\n\r\n\r\n\r\n\x0C\x1B\x32", 14), printed());
}

// Every line is HT, 40 characters and CR LF: empty cells and Enter marks are
// blanks, a line of an Enter mark alone is an empty line that does not end
// the story, and other codes go out unchanged.
TEST_F(PrintJob, TextLinesAreFortyThreeBytesWithEnterMarksAsBlanks) {
    put_lines(LITTLE_STRIDE, {"ONCE A CAT\r", "\r", std::string("SAT\x0D\x05\x80\xAD", 7), std::string(40, 'Z')});
    d.story.buffer[LITTLE_STRIDE - 1] = 'Q';  // the line's last byte is not a cell
    print(LITTLE_STRIDE);
    EXPECT_EQ(job::TEXT_SETUP + top_margin() + text_line("ONCE A CAT") + text_line("") +
                  text_line("SAT \x05\x80\xAD") + text_line(std::string(40, 'Z')) + job::FORM_FEED,
              printed());
}

TEST_F(PrintJob, FiftyFiveTextLinesFillAPageAndFeedASheetWithOnlyTheMargin) {
    for (size_t lines : {54u, 55u, 56u, 111u}) {
        SCOPED_TRACE(lines);
        printer.bytes.clear();
        put_lines(LITTLE_STRIDE, std::vector<std::string>(lines, "A"));
        print(LITTLE_STRIDE);
        EXPECT_TRUE(same_stream(text_job(std::vector<std::string>(lines, "A")), printed()));
    }
    // Exactly 55 lines: the page ends with FF, the margin and another FF.
    const std::string tail = job::FORM_FEED + top_margin() + job::FORM_FEED;
    put_lines(LITTLE_STRIDE, std::vector<std::string>(55, "A"));
    printer.bytes.clear();
    print(LITTLE_STRIDE);
    EXPECT_TRUE(same_stream(job::TEXT_SETUP + top_margin() + repeat(text_line("A"), 55) + tail, printed()));
}

// Each dot column of a pass is the ink of one glyph column over 8 rows, bit 7
// the top one; the 96 codes from 20h cover every glyph of the English font.
TEST_F(PrintJob, BigLinesAreThreePassesOfTheFontsInk) {
    std::vector<std::string> lines;
    for (int code = 0x21; code < 0x20 + TEXTS.rules.big_font_glyphs; code += 20) {
        std::string line;
        for (int c = code; c < code + 20 && c < 0x20 + TEXTS.rules.big_font_glyphs; ++c) line += char(c);
        lines.push_back(line);
    }
    put_lines(BIG_METRICS.line_stride, lines);
    print(BIG_METRICS.line_stride);
    EXPECT_TRUE(same_stream(big_job(lines), printed()));
    ASSERT_GT(printed().size(), 3u);
    EXPECT_NE(std::string::npos, printed().find_first_not_of(std::string(1, '\0'), 3 + 8 + 84)) << "letters have ink";
}

TEST_F(PrintJob, EveryBigLineIsThreeTimes406Bytes) {
    for (size_t lines : {1u, 27u, 28u, 29u, 57u}) {
        SCOPED_TRACE(lines);
        printer.bytes.clear();
        put_lines(BIG_METRICS.line_stride, std::vector<std::string>(lines, "HELLO"));
        print(BIG_METRICS.line_stride);
        const size_t breaks = lines / 28;
        EXPECT_EQ(3 + 8 + lines * 3 * 406 + breaks * (1 + 8) + 1 + 2, printed().size());
        EXPECT_TRUE(same_stream(big_job(std::vector<std::string>(lines, "HELLO")), printed()));
    }
    // Exactly 28 lines: FF, the margin and FF, then ESC 2.
    printer.bytes.clear();
    put_lines(BIG_METRICS.line_stride, std::vector<std::string>(28, "HELLO"));
    print(BIG_METRICS.line_stride);
    const std::string tail = job::FORM_FEED + top_margin() + job::FORM_FEED + job::IMAGE_END;
    EXPECT_EQ(tail, printed().substr(printed().size() - tail.size()));
    EXPECT_EQ(repeat(image_line("HELLO", stored_ink), 28), printed().substr(11, 28 * 1218));
}

// 0Dh prints as a blank (never as the mark the screen shows), and so does a
// code that has no glyph (the first after the font's last, 80h in English and
// AEh in Spanish); a line of an Enter mark alone is three empty passes.
TEST_F(PrintJob, BigCodesWithoutAGlyphAndEnterMarksPrintAsBlanks) {
    const char after_the_font = char(0x20 + TEXTS.rules.big_font_glyphs);
    const std::string odd = std::string("A\x0D\x05\x1F", 4) + after_the_font + "\xFF" "B";
    put_lines(BIG_METRICS.line_stride, {odd, "\r", "C"});
    print(BIG_METRICS.line_stride);
    EXPECT_TRUE(same_stream(big_job({"A     B", "", "C"}), printed()));
    const std::string empty_pass = job::IMAGE_PASS_HEADER + job::IMAGE_LEFT_MARGIN + std::string(320, '\0') + "\r\n";
    EXPECT_EQ(repeat(empty_pass, 3), printed().substr(11 + 1218, 1218));
}

// Of each pixel's two bits only the higher one is ink.
TEST_F(PrintJob, OnlyTheHigherBitOfAPixelIsInk) {
    BigFontTable font{};
    font.fill(0x55);  // every pixel 01b
    put_lines(BIG_METRICS.line_stride, {"ABC"});
    print_story(d, BIG_METRICS.line_stride, d.story.buffer, font);
    EXPECT_TRUE(same_stream(big_job({""}), printed()));
    printer.bytes.clear();
    font.fill(0xAA);  // every pixel 10b: every dot of the letters, none of the margin
    print_story(d, BIG_METRICS.line_stride, d.story.buffer, font);
    const std::string full_pass = job::IMAGE_PASS_HEADER + job::IMAGE_LEFT_MARGIN + std::string(320, '\xFF') + "\r\n";
    const std::string expected =
        job::IMAGE_SETUP + top_margin() + repeat(full_pass, 3) + job::FORM_FEED + job::IMAGE_END;
    EXPECT_TRUE(same_stream(expected, printed()));
}

// A buffer filled to its last cell has no empty line after the story: the
// job ends at the buffer's end, the last line cut short by it printing its
// letters and blanks after them.
TEST_F(PrintJob, AStoryThatFillsTheBufferEndsAtItsEnd) {
    d.story.buffer.fill('A');
    print(LITTLE_STRIDE);
    std::vector<std::string> lines(STORY_BUFFER_SIZE / LITTLE_STRIDE, std::string(40, 'A'));
    lines.push_back(std::string(STORY_BUFFER_SIZE % LITTLE_STRIDE, 'A'));
    EXPECT_TRUE(same_stream(text_job(lines), printed()));

    printer.bytes.clear();
    print(BIG_METRICS.line_stride);
    std::vector<std::string> big(STORY_BUFFER_SIZE / BIG_METRICS.line_stride, std::string(20, 'A'));
    big.push_back(std::string(STORY_BUFFER_SIZE % BIG_METRICS.line_stride, 'A'));
    EXPECT_TRUE(same_stream(big_job(big), printed()));
}

// Not on line before the first run: nothing is sent, and the error screen
// stands in the graphics mode also when the story was shown in LITTLE letters.
TEST_F(PrintJob, NotOnLineShowsTheErrorScreenAndSendsNothing) {
    printer.paper_bytes = 0;
    put_lines(LITTLE_STRIDE, {"A CAT"});
    d.screen.letter_size = LetterSize::LITTLE;
    d.screen.colour_scheme = 2;
    pc::bios::set_video_mode(m, pc::bios::MODE_TEXT_40);
    host.key(SCAN_A);
    print(LITTLE_STRIDE);
    EXPECT_EQ("", printed());
    EXPECT_EQ(pc::bios::MODE_GRAPHICS, pc::bios::video_mode(m));
    EXPECT_EQ(4, m.cga.colour_select & 0x0F) << "the red background of scheme 2";
    const auto lines = screen_lines();
    EXPECT_EQ(off_line_text(), testing::cells(lines[12], 4, 40));
    const PString key_line = TEXTS.printer.msg_return_to_menu.text;
    EXPECT_EQ(testing::shown(key_line), testing::cells(lines[15], 2, key_line[0]));
    EXPECT_EQ(1, key_reads_that_waited()) << "it waits for one key";
    EXPECT_TRUE(host.done()) << "and takes it";
}

// The buffer is not emptied first: a key pressed while the job ran closes
// the screen at once, and the keys after it stay.
TEST_F(PrintJob, AKeyAlreadyWaitingClosesTheErrorScreenAtOnce) {
    printer.paper_bytes = 0;
    key_waiting(SCAN_A);
    key_waiting(SCAN_B);
    print(BIG_METRICS.line_stride);
    EXPECT_EQ(0, key_reads_that_waited());
    ASSERT_TRUE(pc::bios::key_waiting(m));
    EXPECT_EQ('b', pc::bios::read_key(m).character);
    EXPECT_EQ(off_line_text(), testing::cells(screen_lines()[12], 4, 40));
}

// The status is read once a run: a run that has begun goes out whole, and the
// job stops at the next run's check with nothing more sent (no FF, no ESC 2).
struct Cut {
    uint16_t stride;
    size_t paper_bytes;  // the paper runs out after this many bytes
    size_t sent;         // what the printer has received when the job stops
};

TEST_F(PrintJob, APrinterThatGoesOffLineStopsTheJobAtTheNextRun) {
    const size_t big_line = 3 * 406;
    const std::vector<Cut> cuts{
        {LITTLE_STRIDE, 3, 6},                   // TEXT_SETUP goes out whole
        {LITTLE_STRIDE, 6, 6},                   // then the first NEW_LINE is refused
        {LITTLE_STRIDE, 7, 8},                   // a NEW_LINE of the margin
        {LITTLE_STRIDE, 14, 14},                 // before the first line's HT
        {LITTLE_STRIDE, 16, 15 + 40},            // the first line's 40 characters
        {LITTLE_STRIDE, 14 + 43, 14 + 43},       // before the FF
        {BIG_METRICS.line_stride, 1, 3},                 // IMAGE_SETUP
        {BIG_METRICS.line_stride, 12, 15},               // a pass header
        {BIG_METRICS.line_stride, 16, 95},               // the margin
        {BIG_METRICS.line_stride, 96, 415},              // the pass's 320 columns
        {BIG_METRICS.line_stride, 11 + big_line + 1, 11 + big_line + 1},  // the FF, but no ESC 2
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(::testing::Message() << "stride " << cut.stride << ", paper for " << cut.paper_bytes);
        printer.bytes.clear();
        printer.paper_bytes = cut.paper_bytes;
        put_lines(cut.stride, {"ONE"});
        key_waiting(SCAN_A);
        print(cut.stride);
        const std::string whole = cut.stride == BIG_METRICS.line_stride ? big_job({"ONE"}) : text_job({"ONE"});
        EXPECT_TRUE(same_stream(whole.substr(0, cut.sent), printed()));
        EXPECT_FALSE(pc::bios::key_waiting(m)) << "the error screen took the key";
        EXPECT_EQ(pc::bios::MODE_GRAPHICS, pc::bios::video_mode(m));
        EXPECT_EQ(off_line_text(), testing::cells(screen_lines()[12], 4, 40));
    }
}

// Only out of paper (bit 5) and an I/O error (bit 3) mean not on line; a
// printer that is busy or timed out is handed the run all the same.
TEST(SendPrinterBytes, OnlyOutOfPaperAndIoErrorMeanNotOnLine) {
    struct StatusDevice : pc::ParallelDevice {
        uint8_t fixed = 0;
        std::string taken;
        uint8_t status() override { return fixed; }
        uint8_t write(uint8_t byte) override {
            taken += char(byte);
            return fixed;
        }
    };
    const struct {
        uint8_t status;
        SendResult result;
    } cases[] = {{0x20, SendResult::FAILED}, {0x08, SendResult::FAILED}, {0xA8, SendResult::FAILED},  {0x90, SendResult::SENT},
                 {0x01 | 0x80, SendResult::SENT}, {0x40 | 0x80, SendResult::SENT}, {0x00, SendResult::SENT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.status));
        testing::TempDir dir;
        testing::FakeHost host;
        StatusDevice device;
        device.fixed = c.status;
        pc::Machine m(&host, support::with_printer(support::story_machine(dir.path()), device));
        auto d = std::make_unique<DataArea>(m);
        install_keyboard_hook(*d);
        if (c.result == SendResult::FAILED) host.key(SCAN_A);
        const uint8_t bytes[] = {'H', 'I'};
        EXPECT_EQ(c.result, send_printer_bytes(*d, bytes, 2));
        // A busy printer (bit 7 clear) takes nothing: the BIOS times out on
        // each byte, and that is not looked at.
        EXPECT_EQ(c.result == SendResult::SENT && (c.status & 0x80) ? "HI" : "", device.taken);
        EXPECT_TRUE(host.done());
    }
}

TEST_F(PrintJob, SendPrinterBytesReportsWhetherItSent) {
    const uint8_t bytes[] = {'H', 'I'};
    EXPECT_EQ(SendResult::SENT, send_printer_bytes(d, bytes, 2));
    printer.paper_bytes = 2;
    key_waiting(SCAN_A);
    EXPECT_EQ(SendResult::FAILED, send_printer_bytes(d, bytes, 2));
    EXPECT_EQ("HI", printed());
}

}  // namespace
}  // namespace kibo
