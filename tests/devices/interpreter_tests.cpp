// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's interpreter on its own: a byte stream in, characters, bit
// images and dots out, where a 9-pin printer would put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "devices/printer/text_runs.h"
#include "printer_recorder.h"

namespace devices::printer::testing {
namespace {

// Feeds byte streams to the interpreter and compares where characters, image columns and dots
// land. A Printed takes its stream when it is built and holds both the interpreter, as `printer`,
// and what came out, as `paper`. Positions are whole numbers, 720 to the inch across and 216 to
// the inch down, counted from the left margin and the top of the form. Modes and head position
// last from one feed to the next, so some tests go on feeding the same printer.
const std::string ESC = "\x1B";
// Sets one tab stop, at column 20 (0x14), and turns emphasized on. The NUL that ends the list is
// added as a string of its own, because a NUL inside a literal would cut it short.
const std::string TEXT_SETUP = ESC + "D\x14" + std::string(1, '\0') + ESC + "E";
constexpr int32_t COLUMN = CHARACTER_PITCH_X;

// at() throws when a character is missing, so the test fails cleanly and does not read past the
// end.
int32_t x_of(const Printed& p, size_t i) { return p.paper.characters.at(i).strike.x; }
int32_t y_of(const Printed& p, size_t i) { return p.paper.characters.at(i).strike.y; }

TEST(Interpreter, TabStops) {
    struct Case {
        const char* name;
        std::string stream;
        int32_t x;  // of the 'A'
    };
    const std::string nul(1, '\0');
    // Two rows need working out. In 0A 05 the 5 is below 10, so it ends the list: the first HT
    // goes to 10 and the second finds nothing. In 4F 5A the stops are 79 and 90; 90 lies beyond
    // the 80-character line, so the head stays at 79.
    const Case cases[] = {
        {"power-on stops every 8 columns", "\tA", 8 * COLUMN},
        {"the stop at 20", TEXT_SETUP + "\tA", 20 * COLUMN},
        {"a second HT finds no stop right of the head", TEXT_SETUP + "\t\tA", 20 * COLUMN},
        {"no stop right of a head past 20", TEXT_SETUP + "xxxxxxxxxxxxxxxxxxxxx\tA", 21 * COLUMN},
        {"ESC D NUL clears every stop", ESC + "D" + nul + "\tA", 0},
        {"a value not above the one before ends the list", ESC + "D\x0A\x05\t\tA", 10 * COLUMN},
        {"a stop past the end of the line is not moved to", ESC + "D\x4F\x5A" + nul + "\t\tA", 79 * COLUMN},
        {"CR goes back to the left margin", TEXT_SETUP + "\t\rA", 0},
    };
    for (const Case& c : cases) {
        Printed p(c.stream);
        ASSERT_FALSE(p.paper.characters.empty()) << c.name;
        EXPECT_EQ(c.x, p.paper.characters.back().strike.x) << c.name;
        EXPECT_EQ('A', p.paper.characters.back().strike.code) << c.name;
    }
}

// The stops are 2, 4 and so on up to 66, all within the line. The 33rd value, 66, is read but not
// kept, so the last HT leaves the head at 64.
TEST(Interpreter, KeepsThirtyTwoTabStops) {
    std::string list;
    for (int stop = 1; stop <= 33; ++stop) list += char(stop * 2);
    Printed p(ESC + "D" + list + std::string(1, '\0') + std::string(33, '\t') + "A");
    ASSERT_EQ(32, p.printer.modes().tab_count);
    EXPECT_EQ(64 * COLUMN, x_of(p, 0)) << "the 33rd HT finds no stop";
}

TEST(Interpreter, LineSpacing) {
    struct Case {
        std::string command;
        int32_t spacing_y;
    };
    // Spacings are in 1/216 inch: ESC 3 takes them directly (0x18 is 24), ESC 0 is 1/8 inch or 27,
    // ESC 1 is 7/72 inch or 21, and ESC A counts in 1/72 inch, so 12 gives 36. ESC 2 goes back to
    // 1/6 inch, and a spacing of 0 prints every line on the same place.
    const Case cases[] = {
        {"", SIXTH_INCH_Y},                   {ESC + "3\x18", 24},
        {ESC + "3\x18" + ESC + "2", 36},       {ESC + "0", 27},
        {ESC + "1", 21},                      {ESC + "A\x0C", 36},
        {ESC + "3" + std::string(1, '\0'), 0},
    };
    for (const Case& c : cases) {
        Printed p(c.command + "A\r\nB\nC");
        ASSERT_EQ(3u, p.paper.characters.size()) << c.spacing_y;
        EXPECT_EQ(0, y_of(p, 0));
        EXPECT_EQ(c.spacing_y, y_of(p, 1));
        EXPECT_EQ(2 * c.spacing_y, y_of(p, 2));
        EXPECT_EQ(0, x_of(p, 2)) << "LF alone also returns the head to the left margin";
    }
    // "C" is a literal of its own because \x05C would be read as one hex number.
    Printed feed("AB" + ESC + "J\x05" + "C");
    EXPECT_EQ(5, y_of(feed, 2));
    EXPECT_EQ(2 * COLUMN, x_of(feed, 2)) << "ESC J moves the paper only";
}

// CR moves the head but not the paper, so C lands on A and D on B.
TEST(Interpreter, CarriageReturnWithoutLineFeedOverprints) {
    Printed p("AB\rCD");
    ASSERT_EQ(4u, p.paper.characters.size());
    EXPECT_EQ(x_of(p, 0), x_of(p, 2));
    EXPECT_EQ(y_of(p, 0), y_of(p, 2));
    EXPECT_EQ(x_of(p, 1), x_of(p, 3));
}

// The stream holds no CR or LF: the move to the next line comes from the 81st character alone.
TEST(Interpreter, AFullLineGoesOnOnTheNext) {
    Printed p(std::string(LINE_CHARACTERS + 1, 'x'));
    EXPECT_EQ((LINE_CHARACTERS - 1) * COLUMN, x_of(p, LINE_CHARACTERS - 1));
    EXPECT_EQ(0, x_of(p, LINE_CHARACTERS));
    EXPECT_EQ(SIXTH_INCH_Y, y_of(p, LINE_CHARACTERS));
}

TEST(Interpreter, BackspaceAndPositions) {
    Printed p("AB\bC" + ESC + "$\x78" + std::string(1, '\0') + "D" + ESC + "\\\xF4\xFF" + "E");
    EXPECT_EQ(COLUMN, x_of(p, 2)) << "BS steps back one character";
    EXPECT_EQ(120 * SINGLE_DENSITY_PITCH_X, x_of(p, 3)) << "ESC $ in 1/60 inch";
    EXPECT_EQ(120 * SINGLE_DENSITY_PITCH_X + COLUMN - 12 * HALF_DOT_X, x_of(p, 4)) << "ESC \\ back 12/120 inch";
}

TEST(Interpreter, FormFeedAndTopOfForm) {
    Printed p("A\r\n\x0C" "B");
    EXPECT_EQ(1, p.paper.sheets_out);
    EXPECT_EQ(1, p.paper.characters.at(1).sheet);
    EXPECT_EQ(0, y_of(p, 1)) << "the next form starts where the sheet starts";
    EXPECT_EQ(0, x_of(p, 1));

    // 66 lines of 1/6 inch fill the 11-inch form; the 67th line is the first of the next.
    Printed lines;
    for (int i = 0; i < 67; ++i) lines.printer.feed(bytes("x\r\n"));
    EXPECT_EQ(1, lines.paper.sheets_out);
    EXPECT_EQ(65 * SIXTH_INCH_Y, y_of(lines, 65));
    EXPECT_EQ(1, lines.paper.characters.at(66).sheet);
    EXPECT_EQ(0, y_of(lines, 66));

    // Built by hand to give it another form length. The 70th line feed reaches 70 x 36 = 2520 and
    // puts the sheet out, though nothing was printed on it.
    Interpreter a4(sheet_of(Paper::A4).form_length_y);
    Recorder paper;
    a4.set_sink(&paper);
    for (int i = 0; i < 69; ++i) a4.feed(bytes("\n"));
    EXPECT_EQ(0, paper.sheets_out) << "the A4 form is 70 lines";
    a4.feed(bytes("\n"));
    EXPECT_EQ(1, paper.sheets_out);
}

// The sheet goes out without a form feed in the stream. The second feed sends no set-up, so its
// tab at 20, its emphasis and its spacing of 24 can only come from the first job.
TEST(Interpreter, EndOfJobPutsTheSheetOutAndKeepsTheModes) {
    Printed p(TEXT_SETUP + ESC + "3\x18" + "\tA\r\n");
    p.printer.end_job();
    EXPECT_EQ(1, p.paper.sheets_out);
    EXPECT_EQ(0, p.printer.head_x());
    EXPECT_EQ(0, p.printer.head_y());
    p.printer.feed(bytes("\tB\r\nC"));
    EXPECT_EQ(20 * COLUMN, x_of(p, 1));
    EXPECT_TRUE(p.paper.characters.at(1).strike.emphasized);
    EXPECT_EQ(24, y_of(p, 2));
}

TEST(Interpreter, Emphasized) {
    Printed p(ESC + "E-" + ESC + "F-" + ESC + "!\x08-" + ESC + "@-");
    ASSERT_EQ(4u, p.paper.characters.size());
    EXPECT_TRUE(p.paper.characters[0].strike.emphasized);
    EXPECT_FALSE(p.paper.characters[1].strike.emphasized);
    EXPECT_TRUE(p.paper.characters[2].strike.emphasized) << "ESC ! with bit 3";
    EXPECT_FALSE(p.paper.characters[3].strike.emphasized) << "ESC @ resets";

    // Each dot of an emphasized character is struck again 1/120 inch to the right.
    Printed one(ESC + "E-");
    // The same character without emphasis gives the dots to expect: each must be found in the
    // emphasized one at its own x and again at x + HALF_DOT_X.
    Printed plain("-");
    const auto strong = one.paper.dots();
    const auto weak = plain.paper.dots();
    ASSERT_FALSE(weak.empty());
    EXPECT_EQ(2 * weak.size(), strong.size());
    for (const Dot& d : weak) {
        EXPECT_TRUE(std::count(strong.begin(), strong.end(), d));
        EXPECT_TRUE(std::count(strong.begin(), strong.end(), Dot{d.sheet, d.x + HALF_DOT_X, d.y}));
    }
}

// Three passes of a bit image: 8 pins each, the top pin in bit 7.
std::string three_passes(const std::string& spacing) {
    // Each pass has two columns (count 02 00): FF strikes all eight pins, 81 just the top and the
    // bottom one. The CR LF after it feeds by whatever spacing was set first.
    std::string s = spacing;
    for (int pass = 0; pass < 3; ++pass) s += ESC + "K\x02" + std::string(1, '\0') + "\xFF\x81\r\n";
    return s;
}

// 0x18 is 24/216 inch, exactly eight pins of 3 units. The first pass ends at y 21 and the second
// starts at 24, so three passes make 24 even rows.
TEST(Interpreter, BitImagePassesJoinAtOneNinthInch) {
    Printed p(three_passes(ESC + "3\x18"));
    ASSERT_EQ(3u, p.paper.images.size());
    std::vector<int32_t> first_column;
    for (const Dot& d : p.paper.dots())
        if (d.x == 0) first_column.push_back(d.y);
    std::sort(first_column.begin(), first_column.end());
    ASSERT_EQ(24u, first_column.size());
    for (size_t i = 0; i < first_column.size(); ++i)
        EXPECT_EQ(int32_t(i) * PIN_PITCH_Y, first_column[i]) << "pin rows 1/72 inch apart, no gap";
    const auto dots = p.paper.dots();
    EXPECT_TRUE(std::count(dots.begin(), dots.end(), Dot{0, SINGLE_DENSITY_PITCH_X, 0}));
    EXPECT_TRUE(std::count(dots.begin(), dots.end(), Dot{0, SINGLE_DENSITY_PITCH_X, 7 * PIN_PITCH_Y}));
    EXPECT_FALSE(std::count(dots.begin(), dots.end(), Dot{0, SINGLE_DENSITY_PITCH_X, PIN_PITCH_Y}));
}

// With the power-on spacing of 36 the bottom pin of a pass is at 21 and the next pass starts at
// 36, which leaves a blank strip between them.
TEST(Interpreter, BitImagePassesAtOneSixthInchLeaveGaps) {
    Printed p(three_passes(""));
    ASSERT_EQ(3u, p.paper.images.size());
    EXPECT_EQ(SIXTH_INCH_Y, p.paper.images[1].y);
    EXPECT_EQ(2 * SIXTH_INCH_Y, p.paper.images[2].y);
    const auto dots = p.paper.dots();
    EXPECT_EQ(0, std::count_if(dots.begin(), dots.end(), [](const Dot& d) {
                  return d.y > 7 * PIN_PITCH_Y && d.y < SIXTH_INCH_Y;
              })) << "nothing between the bottom pin of a pass and the next line";
}

TEST(Interpreter, BitImageDensitiesAndTheRightEdge) {
    struct Case {
        std::string command;
        int32_t pitch_x;
    };
    // The pitch is 720 divided by the columns per inch: 12 is 60 to the inch, 6 is 120, 3 is 240,
    // 10 is 72 and 8 is 90. The last row uses ESC ? to give K density 1, so the ESC K after it
    // prints at 6 and not 12.
    const Case cases[] = {
        {"K", 12}, {"L", 6}, {"Y", 6}, {"Z", 3}, {std::string("*") + '\x05', 10}, {std::string("*") + '\x06', 8},
        {"?K\x01" + ESC + "K", 6},
    };
    for (const Case& c : cases) {
        Printed p(ESC + c.command + "\x03" + std::string(1, '\0') + "\x80\x80\x80" + "A");
        ASSERT_EQ(1u, p.paper.images.size()) << c.command;
        EXPECT_EQ(c.pitch_x, p.paper.images[0].pitch_x) << c.command;
        EXPECT_EQ(3 * c.pitch_x, x_of(p, 0)) << "the head ends after the image";
    }
    // 30 columns from column 78: those past the line's end are dropped.
    Printed edge(ESC + "$\xD6\x01" + ESC + "K\x1E" + std::string(1, '\0') + std::string(30, '\xFF') + "B");
    ASSERT_EQ(1u, edge.paper.images.size());
    // D6 01 is column 470 and the line ends at 480, so 10 of the 30 fit. The other 20 bytes must
    // still be read as image data, or they would print as characters ahead of B.
    EXPECT_EQ(10u, edge.paper.images[0].columns.size());
    EXPECT_EQ(0, x_of(edge, 0)) << "the head at the right edge: the next character starts a line";
    EXPECT_EQ(SIXTH_INCH_Y, y_of(edge, 0));
}

// The parameters are mostly the letter A, so a miscount shows: reading too few bytes prints an A
// before the Z, reading too many swallows the Z.
TEST(Interpreter, UnknownSequencesAreReadToTheirEnd) {
    const std::string nul(1, '\0');
    struct Case {
        const char* name;
        std::string sequence;
    };
    // Some lengths depend on the data. ESC & with the range A to A is one character of 12 bytes,
    // ESC ( carries its count of 3, ESC ^ has two columns of two bytes, and mode 0x20 of ESC *
    // takes three bytes a column. After ESC C a NUL means that one more byte follows.
    const Case cases[] = {
        {"no parameter (italic)", ESC + "4"},
        {"an unknown command", ESC + "z"},
        {"one parameter (double width)", ESC + "WA"},
        {"two parameters (fixed tabs)", ESC + "e" + nul + "A"},
        {"three parameters (copy ROM)", ESC + ":" + nul + "A" + nul},
        {"page length in lines", ESC + "CA"},
        {"page length in inches", ESC + "C" + nul + "A"},
        {"a list (vertical tabs)", ESC + "BAB" + nul},
        {"a channel and a list", ESC + "b" + nul + "AB" + nul},
        {"user characters with their data", ESC + "&" + nul + "AA" + std::string(12, 'A')},
        {"a command with its length", ESC + "(-\x03" + nul + "AAA"},
        {"a 9-pin image, two bytes a column", ESC + "^" + nul + "\x02" + nul + "AAAA"},
        {"a 24-pin image mode", ESC + "*\x20\x01" + nul + "AAA"},
        {"ESC ESC starts again", ESC + ESC + "4"},
        {"control codes", std::string("\x01\x07\x0B\x0E\x0F\x11\x12\x13\x14\x18\x7F", 11)},
    };
    for (const Case& c : cases) {
        Printed p(c.sequence + "Z");
        ASSERT_EQ(1u, p.paper.characters.size()) << c.name;
        EXPECT_EQ('Z', p.paper.characters[0].strike.code) << c.name;
        EXPECT_EQ(0, x_of(p, 0)) << c.name;
        EXPECT_EQ(0, y_of(p, 0)) << c.name;
        EXPECT_TRUE(p.paper.images.empty()) << c.name;
    }
}

// Blanks at the end of a line are left out of its run. The line of blanks gives no run but still
// feeds the paper, so the second run is at twice the line spacing.
TEST(Interpreter, TextRunsOfALine) {
    Printed p(TEXT_SETUP + "\tOnce upon   \r\n\t" + std::string(40, ' ') + "\r\n\tz\xA4" "a\r\n");
    const auto runs = text_runs(p.paper.strikes());
    ASSERT_EQ(2u, runs.size()) << "a line of blanks is no run";
    EXPECT_EQ("Once upon", runs[0].codes());
    EXPECT_EQ(20 * COLUMN, runs[0].strikes.front().x);
    EXPECT_EQ("z\xA4" "a", runs[1].codes());
    EXPECT_EQ(2 * SIXTH_INCH_Y, runs[1].strikes.front().y);
    // Code A4 is n with tilde in the printer's character set, which is the two bytes C3 B1 in
    // UTF-8.
    std::string utf8;
    for (char c : runs[1].codes()) append_utf8(utf8, uint8_t(c));
    EXPECT_EQ("z\xC3\xB1" "a", utf8);
}

}  // namespace
}  // namespace devices::printer::testing
