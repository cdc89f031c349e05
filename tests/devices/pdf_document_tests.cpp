// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's PDF, read back as a person's tools read it: the words of a
// text print with pdftotext, the sheets with pdfinfo, and the dots, rendered
// with pdftoppm, where the printer's geometry puts them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "devices/printer/pdf_document.h"
#include "pdf_tools.h"
#include "print_job_streams.h"
#include "printer_recorder.h"

namespace devices::printer::testing {
namespace {

namespace fs = std::filesystem;

// Makes the file at the first byte, as the printer's own does.
class FileSink : public ByteSink {
public:
    explicit FileSink(std::string path) : path_(std::move(path)) {}
    bool write(const unsigned char* data, size_t size) override {
        if (!out_.is_open()) out_.open(path_, std::ios::binary);
        out_.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        return bool(out_);
    }

private:
    std::string path_;
    std::ofstream out_;
};

class PdfPrint : public ::testing::Test {
protected:
    fs::path work = fs::temp_directory_path() / ("kibo-pdf-" + std::to_string(::getpid()));
    std::string pdf = (work / "print.pdf").string();

    PdfPrint() { fs::create_directories(work); }
    ~PdfPrint() override { fs::remove_all(work); }

    // Prints the stream as one job; the number of pages.
    int print(const std::string& stream, Paper paper = Paper::Letter) {
        FileSink file(pdf);
        PdfDocument document(paper, file);
        Interpreter printer(sheet_of(paper).form_length_y);
        printer.set_sink(&document);
        printer.feed(bytes(stream));
        printer.end_job();
        EXPECT_TRUE(document.finish()) << document.error();
        return document.pages();
    }
};

// A small story in the program's text job, with the Spanish letters.
const std::vector<std::string> STORY = {"Once upon a time there was a little cat",
                                        "who lived by the sea.",
                                        "",
                                        "\xA8" "D" "\xA2" "nde est" "\xA0" " el ni" "\xA4" "o?"};

TEST_F(PdfPrint, ATextPrintGivesItsWordsBack) {
    ASSERT_EQ(1, print(text_job(STORY)));
    EXPECT_EQ(1, pdf_pages(pdf));
    EXPECT_EQ("612 x 792", pdf_page_size(pdf));
    const std::string text = pdf_text(pdf);
    EXPECT_NE(std::string::npos, text.find("Once upon a time there was a little cat")) << text;
    EXPECT_NE(std::string::npos, text.find("who lived by the sea.")) << text;
    EXPECT_NE(std::string::npos, text.find("\xC2\xBF" "D\xC3\xB3nde est\xC3\xA1 el ni\xC3\xB1o?")) << text;
}

TEST_F(PdfPrint, ATextLineStandsAtTheTabStop) {
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        ASSERT_EQ(1, print(text_job(STORY), paper));
        const std::string boxes = run_tool({"pdftotext", "-bbox", pdf, "-"});
        const auto word = boxes.find("<word xMin=\"");
        ASSERT_NE(std::string::npos, word) << boxes;
        const double x_pt = std::stod(boxes.substr(word + 12));
        // The tab stop is 20 characters of 1/10 inch from the left margin.
        EXPECT_NEAR(sheet_of(paper).left_margin_pt + 2.0 * POINTS_PER_INCH, x_pt, 0.01);
    }
    EXPECT_NEAR(0.25 * POINTS_PER_INCH, sheet_of(Paper::Letter).left_margin_pt, 1e-9)
        << "the 8-inch line in the middle of a Letter sheet";
    EXPECT_EQ("595.276 x 841.89", pdf_page_size(pdf));
}

TEST_F(PdfPrint, SheetsWithNothingOnThemAreLeftOut) {
    std::vector<std::string> full_page(job::TEXT_LINES_PER_PAGE, "line");
    EXPECT_EQ(1, print(text_job(full_page))) << "55 lines: the sheet fed after them carries only the margin";
    EXPECT_EQ(1, pdf_pages(pdf));
    full_page.push_back("one more");
    EXPECT_EQ(2, print(text_job(full_page)));
    EXPECT_EQ(2, pdf_pages(pdf));
}

TEST_F(PdfPrint, AJobThatPrintsNothingWritesNothing) {
    for (const std::string& stream : {text_job({}), text_job({"", "   "}), image_job({"  "}, [](uint8_t, int, int) {
                                          return false;
                                      }),
                                      std::string("\r\n\x0C\x1B@")}) {
        fs::remove(pdf);
        EXPECT_EQ(0, print(stream));
        EXPECT_FALSE(fs::exists(pdf));
    }
}

TEST_F(PdfPrint, ABitImagePrintCarriesNoText) {
    ASSERT_EQ(1, print(image_job({"AB"}, [](uint8_t, int x, int y) { return (x + y) % 3 == 0; })));
    const std::string text = pdf_text(pdf);
    EXPECT_EQ(std::string::npos, text.find_first_not_of(" \n\f")) << text;
}

// The geometry of a BIG print on the rendered page, at 720 dots an inch:
// letters 16 dots of 1/60 inch apart, lines 24 dots of 1/72 inch apart.
constexpr int DPI = 720;

TEST_F(PdfPrint, BigLettersStandOnTheirPitches) {
    // One dot at the top-left pixel of each big letter.
    ASSERT_EQ(1, print(image_job({"AAA", "AAA"}, [](uint8_t code, int x, int y) { return code == 'A' && x == 0 && y == 0; })));
    const double left_in = sheet_of(Paper::Letter).left_margin_pt / POINTS_PER_INCH + 80.0 / 60;  // margin columns
    const double top_in = 4.0 / 9;  // 4 new lines at the image spacing
    const auto blobs = rendered_blobs(pdf, work.string(), DPI, int(left_in * DPI) - 20, int(top_in * DPI) - 20, 720, 720);
    ASSERT_EQ(6u, blobs.size());
    const double dot_px = DOT_DIAMETER_IN * DPI;
    // The first dot's centre half a pin from where the margin and the top
    // margin put it (a pixel's centre is half a pixel in), the others at the
    // pitches from it.
    EXPECT_NEAR(20 + DOT_CENTRE_IN * DPI - 0.5, blobs[0].x, 1.5);
    EXPECT_NEAR(20 + DOT_CENTRE_IN * DPI - 0.5, blobs[0].y, 1.5);
    for (size_t i = 0; i < blobs.size(); ++i) {
        const double line = static_cast<double>(i / 3), letter = static_cast<double>(i % 3);
        // Within a pixel and a half: where a round dot's edge falls on the
        // pixels moves its centre by up to half a pixel, each way.
        EXPECT_NEAR(letter * 16.0 / 60 * DPI, blobs[i].x - blobs[0].x, 1.5) << i;
        EXPECT_NEAR(line * 24.0 / 72 * DPI, blobs[i].y - blobs[0].y, 1.5) << i;
        EXPECT_NEAR(dot_px, blobs[i].width, 1.5) << "a round dot of the ink's size";
        EXPECT_NEAR(dot_px, blobs[i].height, 1.5);
    }
}

TEST_F(PdfPrint, PassesAndLinesJoinWithNoGap) {
    // A full column of ink in every big letter: one unbroken bar down two lines.
    ASSERT_EQ(1, print(image_job({"A", "A"}, [](uint8_t code, int x, int) { return code == 'A' && x == 0; })));
    const double left_in = sheet_of(Paper::Letter).left_margin_pt / POINTS_PER_INCH + 80.0 / 60;
    const auto blobs = rendered_blobs(pdf, work.string(), DPI, int(left_in * DPI) - 20, int(4.0 / 9 * DPI) - 20, 100, 600);
    ASSERT_EQ(1u, blobs.size()) << "48 dots of 1/72 inch, overlapping";
    EXPECT_NEAR((47.0 / 72 + DOT_DIAMETER_IN) * DPI, blobs[0].height, 1.5);
}

TEST_F(PdfPrint, EmphasizedDotsAreStruckTwice) {
    // A full stop: one column of two dots; emphasized, 1/120 inch wider.
    ASSERT_EQ(1, print(".\x1B" "E."));
    const double left_px = sheet_of(Paper::Letter).left_margin_pt / POINTS_PER_INCH * DPI;
    const auto blobs = rendered_blobs(pdf, work.string(), DPI, int(left_px), 0, 200, 100);
    ASSERT_EQ(2u, blobs.size());
    const double dot_px = DOT_DIAMETER_IN * DPI;
    EXPECT_NEAR(dot_px, blobs[0].width, 1.5);
    EXPECT_NEAR(dot_px + DPI / 120.0, blobs[1].width, 1.5);
    EXPECT_NEAR(DPI / 10.0, blobs[1].x - blobs[0].x, 3.5 + DPI / 240.0);
}

}  // namespace
}  // namespace devices::printer::testing
