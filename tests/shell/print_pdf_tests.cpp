// A story printed by the whole program onto the emulated printer's PDF, and
// measured there as a ruler on the paper would: the sheet, where the big
// letters stand and how far apart, the tab stop of a text line, and the
// lines a page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devices/pdf_tools.h"
#include "support/run_kibo.h"

namespace kibo {
namespace {

namespace fs = std::filesystem;
using devices::printer::testing::Blob;
using devices::printer::testing::pdf_page_size;
using devices::printer::testing::pdf_pages;
using devices::printer::testing::rendered_blobs;
using devices::printer::testing::run_tool;
using testing::TempDir;

// A Letter sheet, 8.5 inches wide, with the printer's 8-inch line in its
// middle; the top of form at the sheet's top edge. A dot is 1/72 inch round.
constexpr double LEFT_MARGIN_IN = 0.25;
constexpr double DOT_IN = 1.0 / 72;
constexpr int DPI = 720;

enum class Size { LITTLE, BIG };

// PRINT of CAT.KBO (the only story) in one size: the PDF it made, or "".
std::string print_to_pdf(const TempDir& dir, const std::string& story, Size size) {
    dir.write("CAT.KBO", story);
    const std::string prints = dir.file("prints");
    fs::create_directories(prints);
    const std::string choose = size == Size::LITTLE ? "key Up Enter\n" : "key Enter\n";
    const auto run = testing::run_kibo("key Down Down Down Enter\n" + choose + "key Enter\n", dir,
                                       "--printer pdf:" + prints);
    EXPECT_EQ(0, run.exit_code) << run.output;
    std::vector<std::string> pdfs;
    for (const auto& entry : fs::directory_iterator(prints)) pdfs.push_back(entry.path().string());
    EXPECT_EQ(1u, pdfs.size());
    return pdfs.size() == 1 ? pdfs[0] : "";
}

std::string lines_of(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\r";
    return s;
}

// The big full stop is a block of ink in columns 4 to 8 and rows 12 to 15.
// Dots 1/60 inch apart across leave a hair of paper between them, so each of
// its columns is a stroke of its own. A line of 20 of them and a line of 3
// show where the letters stand: 16 dots of 1/60 inch apart across, 24 dots
// of 1/72 inch (1/3 inch) apart down, after the 80 margin dots and the top
// margin of four 1/9-inch lines.
TEST(PrintPdf, BigLettersStandOnTheirPitchesFromTheMargins) {
    TempDir dir;
    const std::string pdf = print_to_pdf(dir, std::string(20, '.') + "\r...", Size::BIG);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ("612 x 792", pdf_page_size(pdf)) << "US Letter";
    const int x0 = int((LEFT_MARGIN_IN + 80.0 / 60) * DPI) - 20, y0 = int(4.0 / 9 * DPI) - 20;
    const auto strokes = rendered_blobs(pdf, dir.path(), DPI, x0, y0, 20 * 192 + 40, 2 * 240 + 40);
    constexpr size_t COLUMNS = 5;
    ASSERT_EQ((20 + 3) * COLUMNS, strokes.size()) << "20 letters a line, and 3";
    // A pixel's centre is half a pixel in.
    EXPECT_NEAR(20 + (4.0 / 60 + DOT_IN / 2) * DPI - 0.5, strokes[0].x, 1.5);
    EXPECT_NEAR(20 + (14.0 / 72) * DPI - 0.5, strokes[0].y, 1.5);
    for (size_t i = 0; i < strokes.size(); ++i) {
        const size_t letter_of_story = i / COLUMNS, column = i % COLUMNS;
        const double line = letter_of_story < 20 ? 0 : 1, letter = double(letter_of_story % 20);
        // Within a pixel and a half (1/480 inch): how a round dot's edge falls
        // on the pixels moves its centre that much.
        EXPECT_NEAR((letter * 16.0 + double(column)) / 60 * DPI, strokes[i].x - strokes[0].x, 1.5) << i;
        EXPECT_NEAR(line * DPI / 3.0, strokes[i].y - strokes[0].y, 1.5) << i;
        EXPECT_NEAR(DOT_IN * DPI, strokes[i].width, 1.5) << i;
        EXPECT_NEAR((3.0 / 72 + DOT_IN) * DPI, strokes[i].height, 1.5) << i;
    }
}

// The big bar runs down rows 0 to 20 of columns 5 to 7, through all three
// passes of its line: three unbroken strokes a line, the next line's 1/3
// inch further down.
TEST(PrintPdf, TheThreePassesOfABigLineJoinWithNoGap) {
    TempDir dir;
    const std::string pdf = print_to_pdf(dir, "|\r|", Size::BIG);
    ASSERT_FALSE(pdf.empty());
    const int x0 = int((LEFT_MARGIN_IN + 80.0 / 60) * DPI) - 20, y0 = int(4.0 / 9 * DPI) - 20;
    const auto strokes = rendered_blobs(pdf, dir.path(), DPI, x0, y0, 200, 2 * 240 + 40);
    ASSERT_EQ(6u, strokes.size());
    for (const Blob& stroke : strokes) EXPECT_NEAR((20.0 / 72 + DOT_IN) * DPI, stroke.height, 1.5);
    EXPECT_NEAR(DPI / 3.0, strokes[3].y - strokes[0].y, 1.5);
}

// A text line starts at the tab stop, 20 characters of 1/10 inch from the
// left margin; its lines are 1/6 inch apart.
TEST(PrintPdf, ATextLineStandsAtTheTabStop) {
    TempDir dir;
    const std::string pdf = print_to_pdf(dir, "Once upon a time\rthere was a cat.", Size::LITTLE);
    ASSERT_FALSE(pdf.empty());
    const std::string boxes = run_tool({"pdftotext", "-bbox", pdf, "-"});
    std::vector<std::pair<double, double>> words;  // xMin, yMin in points
    for (size_t at = boxes.find("<word xMin=\""); at != std::string::npos; at = boxes.find("<word xMin=\"", at + 1)) {
        const size_t y = boxes.find("yMin=\"", at);
        words.emplace_back(std::stod(boxes.substr(at + 12)), std::stod(boxes.substr(y + 6)));
    }
    ASSERT_EQ(8u, words.size()) << boxes;
    EXPECT_NEAR((LEFT_MARGIN_IN + 2.0) * 72, words[0].first, 0.01);
    EXPECT_NEAR((LEFT_MARGIN_IN + 2.0) * 72, words[4].first, 0.01) << "the second line, at the stop too";
    EXPECT_NEAR(72.0 / 6, words[4].second - words[0].second, 0.01);
}

// 55 text lines and 28 big lines fill a page; one more starts a second one.
TEST(PrintPdf, PagesHoldFiftyFiveTextLinesOrTwentyEightBigLines) {
    struct Case {
        Size size;
        int lines;
        int pages;
    };
    for (const Case& c : std::vector<Case>{{Size::LITTLE, 55, 1}, {Size::LITTLE, 56, 2}, {Size::BIG, 28, 1},
                                           {Size::BIG, 29, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.lines << (c.size == Size::BIG ? " big" : " text") << " lines");
        TempDir dir;
        const std::string pdf = print_to_pdf(dir, lines_of("A", c.lines), c.size);
        ASSERT_FALSE(pdf.empty());
        EXPECT_EQ(c.pages, pdf_pages(pdf));
    }
}

}  // namespace
}  // namespace kibo
