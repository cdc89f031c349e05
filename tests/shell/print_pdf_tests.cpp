// SPDX-License-Identifier: GPL-3.0-or-later
// A story printed by the whole program onto the emulated printer's PDF, and
// measured there as a ruler on the paper would: the sheet, where the big
// letters stand and how far apart, the tab stop of a text line, and the
// lines a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/pdf_tools.h"
#include "devices/printer/geometry.h"
#include "support/run_kibo.h"

namespace kibo {
namespace {

namespace fs = std::filesystem;
using devices::printer::testing::Blob;
using devices::printer::testing::GreyCrop;
using devices::printer::testing::pdf_page_size;
using devices::printer::testing::pdf_pages;
using devices::printer::testing::rendered_blobs;
using devices::printer::testing::rendered_grey;
using devices::printer::testing::run_tool;
using testing::TempDir;

// A Letter sheet, 8.5 inches wide, with the printer's 8-inch line in its
// middle; the top of form at the sheet's top edge. A pin is 1/72 inch round,
// and its dot of ink a little wider all round (geometry.h).
constexpr double LEFT_MARGIN_IN = 0.25;
constexpr double PIN_IN = 1.0 / 72;
constexpr double DOT_IN = devices::printer::DOT_DIAMETER_IN;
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

// The big full stop is a block of ink in columns 4 to 8 and rows 12 to 15,
// its dots overlapping into one. A line of 20 of them and a line of 3 show
// where the letters stand: 16 dots of 1/60 inch apart across, 24 dots of
// 1/72 inch (1/3 inch) apart down, after the 80 margin dots and the top
// margin of four 1/9-inch lines.
TEST(PrintPdf, BigLettersStandOnTheirPitchesFromTheMargins) {
    TempDir dir;
    const std::string pdf = print_to_pdf(dir, std::string(20, '.') + "\r...", Size::BIG);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ("612 x 792", pdf_page_size(pdf)) << "US Letter";
    const int x0 = int((LEFT_MARGIN_IN + 80.0 / 60) * DPI) - 20, y0 = int(4.0 / 9 * DPI) - 20;
    const auto stops = rendered_blobs(pdf, dir.path(), DPI, x0, y0, 20 * 192 + 40, 2 * 240 + 40);
    ASSERT_EQ(20u + 3u, stops.size()) << "20 letters a line, and 3";
    // A pixel's centre is half a pixel in; a dot's centre half a pin.
    EXPECT_NEAR(20 + (6.0 / 60 + PIN_IN / 2) * DPI - 0.5, stops[0].x, 1.5);
    EXPECT_NEAR(20 + (14.0 / 72) * DPI - 0.5, stops[0].y, 1.5);
    for (size_t i = 0; i < stops.size(); ++i) {
        const double line = i < 20 ? 0 : 1, letter = static_cast<double>(i % 20);
        // Within a pixel and a half (1/480 inch): how a round dot's edge falls
        // on the pixels moves its centre that much.
        EXPECT_NEAR(letter * 16.0 / 60 * DPI, stops[i].x - stops[0].x, 1.5) << i;
        EXPECT_NEAR(line * DPI / 3.0, stops[i].y - stops[0].y, 1.5) << i;
        EXPECT_NEAR((4.0 / 60 + DOT_IN) * DPI, stops[i].width, 1.5) << i;
        EXPECT_NEAR((3.0 / 72 + DOT_IN) * DPI, stops[i].height, 1.5) << i;
    }
}

// The big bar runs down rows 0 to 20 of columns 5 to 7, through all three
// passes of its line: one unbroken stroke a line, the next line's 1/3 inch
// further down. Seen at screen and printer resolutions, it is ink all
// through: no lighter line where two passes meet or where dots overlap.
TEST(PrintPdf, TheThreePassesOfABigLineJoinWithNoGap) {
    TempDir dir;
    const std::string pdf = print_to_pdf(dir, "|\r|", Size::BIG);
    ASSERT_FALSE(pdf.empty());
    const double left_in = LEFT_MARGIN_IN + 80.0 / 60, top_in = 4.0 / 9;
    const int x0 = int(left_in * DPI) - 20, y0 = int(top_in * DPI) - 20;
    const auto strokes = rendered_blobs(pdf, dir.path(), DPI, x0, y0, 200, 2 * 240 + 40);
    ASSERT_EQ(2u, strokes.size());
    for (const Blob& stroke : strokes) EXPECT_NEAR((20.0 / 72 + DOT_IN) * DPI, stroke.height, 1.5);
    EXPECT_NEAR(DPI / 3.0, strokes[1].y - strokes[0].y, 1.5);
    // Down the middle column (6) from the first pin's centre to the last's,
    // and across from column 5's centre to column 7's, every pixel is as
    // dark as the ink (26 of 255 in grey) but for the smoothing of a pixel.
    constexpr int INK_GREY = 26, DARKEST_ALLOWED = INK_GREY + 14;
    for (const int dpi : {72, 100, 150, 300}) {
        SCOPED_TRACE(::testing::Message() << dpi << " dots an inch");
        const int left_px = int(left_in * dpi), top_px = int(top_in * dpi);
        const GreyCrop crop = rendered_grey(pdf, dir.path(), dpi, left_px, top_px, dpi / 3, dpi / 3);
        ASSERT_GT(crop.width, 0);
        // The pixel at (x_in, y_in) from the letter's top left corner.
        const auto pixel = [&](double x_in, double y_in) {
            return crop.at(int((left_in + x_in) * dpi) - left_px, int((top_in + y_in) * dpi) - top_px);
        };
        int lightest = 0;
        for (double y_in = PIN_IN / 2; y_in <= 20.0 / 72 + PIN_IN / 2; y_in += 1.0 / dpi)
            lightest = std::max<int>(lightest, pixel(6.0 / 60 + PIN_IN / 2, y_in));
        for (double x_in = 5.0 / 60 + PIN_IN / 2; x_in <= 7.0 / 60 + PIN_IN / 2; x_in += 1.0 / dpi)
            lightest = std::max<int>(lightest, pixel(x_in, 10.0 / 72 + PIN_IN / 2));
        EXPECT_LE(lightest, DARKEST_ALLOWED);
    }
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
