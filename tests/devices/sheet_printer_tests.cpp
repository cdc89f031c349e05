// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's sheets as pictures (the web page's printer): as many as the
// PDF has pages for the same bytes, each dot where the PDF puts it, and the
// jobs cut where the PDF printer cuts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "devices/printer/interpreter.h"
#include "devices/printer/pdf_document.h"
#include "devices/printer/sheet_picture.h"
#include "devices/printer/sheet_printer.h"
#include "print_job_streams.h"
#include "pc/bios/printer.h"

namespace devices::printer {
namespace {

using testing::image_job;
using testing::text_job;

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

class NoBytes final : public ByteSink {
public:
    bool write(const unsigned char*, size_t) override { return true; }
};

int pdf_pages(const std::string& stream, Paper paper) {
    NoBytes out;
    PdfDocument document(paper, out);
    Interpreter printer(sheet_of(paper).form_length_y);
    printer.set_sink(&document);
    printer.feed(bytes(stream));
    printer.end_job();
    EXPECT_TRUE(document.finish());
    return document.pages();
}

int pictures(const std::string& stream, Paper paper) {
    int given = 0;
    SheetPainter painter(paper, [&](const SheetPicture&) { ++given; });
    Interpreter printer(sheet_of(paper).form_length_y);
    printer.set_sink(&painter);
    printer.feed(bytes(stream));
    printer.end_job();
    EXPECT_EQ(given, painter.sheets());
    return given;
}

std::vector<std::string> lines(int n, const std::string& line) { return std::vector<std::string>(size_t(n), line); }

bool square_ink(uint8_t code, int x, int y) { return code != ' ' && x >= 2 && x < 12 && y >= 4 && y < 20; }

TEST(SheetPictures, AsManyAsThePdfHasPages) {
    const std::vector<std::string> streams{
        text_job(lines(1, "ONCE UPON A TIME")),
        text_job(lines(55, "A FULL PAGE")),
        text_job(lines(56, "ONE LINE OVER")),
        text_job(lines(200, "MANY PAGES")),
        image_job(lines(28, "BIG"), square_ink),
        image_job(lines(29, "BIG"), square_ink),
        image_job(lines(3, "   "), square_ink),  // passes of blank columns only
        "\x0C\x0C" "X\x0C\x0C",                    // blank sheets are fed, not kept
        "",
    };
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        for (size_t i = 0; i < streams.size(); ++i) {
            const int pages = pdf_pages(streams[i], paper);
            EXPECT_EQ(pages, pictures(streams[i], paper)) << "stream " << i;
        }
    }
    EXPECT_EQ(4, pdf_pages(streams[3], Paper::Letter)) << "the table must hold a job of several sheets";
}

// A sheet's picture is the sheet at 180 dots an inch; a dot lies where the
// PDF draws it: its centre half a pin right of and below its grid position,
// the print line's column 0 a quarter inch in on Letter.
TEST(SheetPictures, DotsStandWhereThePdfPutsThem) {
    std::vector<SheetPicture> got;
    SheetPainter painter(Paper::Letter, [&](const SheetPicture& p) { got.push_back(p); });
    const uint8_t top_pin = 0x80;
    painter.image({0, 0, SINGLE_DENSITY_PITCH_X, std::span<const uint8_t>(&top_pin, 1)});
    painter.image({720, 216, SINGLE_DENSITY_PITCH_X, std::span<const uint8_t>(&top_pin, 1)});  // an inch on, an inch down
    painter.sheet_out();
    ASSERT_EQ(1u, got.size());
    const SheetPicture& p = got[0];
    EXPECT_EQ(1530, p.width);
    EXPECT_EQ(1980, p.height);
    const double r = DOT_DIAMETER_IN * SHEET_PICTURE_DPI / 2, centre = DOT_CENTRE_IN * SHEET_PICTURE_DPI;
    auto ink = [&](double x, double y) { return p.ink[size_t(std::floor(y)) * size_t(p.width) + size_t(std::floor(x))]; };
    for (double inch : {0.0, 1.0}) {
        const double cx = (0.25 + inch) * SHEET_PICTURE_DPI + centre, cy = inch * SHEET_PICTURE_DPI + centre;
        EXPECT_EQ(255, ink(cx, cy)) << "the dot's middle, " << inch;
        EXPECT_EQ(0, ink(cx - r - 1, cy)) << "left of it";
        EXPECT_EQ(0, ink(cx + r + 1, cy)) << "right of it";
        EXPECT_EQ(0, ink(cx, cy + r + 1)) << "below it";
    }
    const auto inked = std::count_if(p.ink.begin(), p.ink.end(), [](uint8_t a) { return a > 0; });
    EXPECT_LT(double(inked), 2 * 3.15 * (r + 1) * (r + 1)) << "two dots and nothing else";
    EXPECT_EQ(1, painter.sheets());
}

// Dots of one stroke overlap into one even stroke of ink: a column of all
// eight pins is solid down its middle, never darker where dots meet.
TEST(SheetPictures, AStrokeIsEvenInk) {
    std::vector<SheetPicture> got;
    SheetPainter painter(Paper::Letter, [&](const SheetPicture& p) { got.push_back(p); });
    const uint8_t all_pins = 0xFF;
    painter.image({0, 0, SINGLE_DENSITY_PITCH_X, std::span<const uint8_t>(&all_pins, 1)});
    painter.sheet_out();
    ASSERT_EQ(1u, got.size());
    const SheetPicture& p = got[0];
    const auto x = size_t((0.25 + DOT_CENTRE_IN) * SHEET_PICTURE_DPI);
    const auto first = size_t(DOT_CENTRE_IN * SHEET_PICTURE_DPI) + 1;
    const auto last = size_t((DOT_CENTRE_IN + 7.0 / 72) * SHEET_PICTURE_DPI);
    for (size_t y = first; y <= last; ++y) EXPECT_EQ(255, p.ink[y * size_t(p.width) + x]) << y;
}

TEST(SheetPictures, AnA4SheetIsA4) {
    std::vector<SheetPicture> got;
    SheetPainter painter(Paper::A4, [&](const SheetPicture& p) { got.push_back(p); });
    Interpreter printer(sheet_of(Paper::A4).form_length_y);
    printer.set_sink(&painter);
    printer.feed(bytes("A\x0C"));
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(1488, got[0].width);
    EXPECT_EQ(2105, got[0].height);
    EXPECT_EQ(Paper::A4, got[0].paper);
}

class Tray final : public SheetTray {
public:
    std::vector<int> jobs;  // the sheets of each job done
    int sheets = 0;
    void sheet(const SheetPicture&) override { ++sheets; }
    void job_done(int count) override { jobs.push_back(count); }
};

// A job ends when the program waits for a key, after 5 quiet seconds, or
// when the program ends; the printer is always on line.
TEST(SheetPrinterJobs, EndWhereThePdfPrintersEnd) {
    Tray tray;
    SheetPrinter printer(Paper::Letter, tray);
    EXPECT_EQ(pc::bios::PRINTER_NOT_BUSY | pc::bios::PRINTER_SELECTED, printer.status());
    for (uint8_t b : bytes(text_job(lines(60, "TWO SHEETS")))) printer.write(b);
    printer.waiting(1'000'000, pc::WaitReason::TickRead);
    printer.waiting(5'900'000, pc::WaitReason::TickRead);
    EXPECT_TRUE(tray.jobs.empty()) << "still within the quiet time";
    printer.waiting(6'000'000, pc::WaitReason::TickRead);
    EXPECT_EQ(std::vector<int>{2}, tray.jobs);
    for (uint8_t b : bytes("X\x0C")) printer.write(b);
    printer.waiting(6'100'000, pc::WaitReason::KeyRead);
    for (uint8_t b : bytes("Y")) printer.write(b);
    printer.program_ends();
    printer.program_ends();
    EXPECT_EQ((std::vector<int>{2, 1, 1}), tray.jobs);
    EXPECT_EQ(4, tray.sheets);
}

}  // namespace
}  // namespace devices::printer
