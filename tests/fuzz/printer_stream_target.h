// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's interpreter as a fuzz target: any byte stream must leave
// every character and dot column on the print line and on the form, print
// only printable codes, keep its modes within what the printer can hold, and
// give a PDF with exactly one page for each sheet that got dots. Shared by
// the libFuzzer program and the gtest that runs it over random streams.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "devices/printer/user_fonts.h"
#include "devices/printer/interpreter.h"
#include "devices/printer/pdf_document.h"

namespace devices::printer::fuzz {

class CheckedPaper : public PageSink {
public:
    CheckedPaper(int32_t form_length_y, PageSink& next) : form_length_y_(form_length_y), next_(next) {}

    std::string fault;
    int sheets_with_dots = 0;

    void character(const CharacterStrike& s) override {
        if (s.x < 0 || s.x + CHARACTER_PITCH_X > LINE_WIDTH_X) fail("a character off the print line");
        if (s.y < 0 || s.y >= form_length_y_) fail("a character off the form");
        if (s.code < 0x20 || s.code == 0x7F) fail("a control code printed");
        if (character_has_dots(s.code)) dots_ = true;
        next_.character(s);
    }
    void image(const ImageStrike& s) override {
        if (std::find(std::begin(IMAGE_MODE_PITCH_X), std::end(IMAGE_MODE_PITCH_X), s.pitch_x) == std::end(IMAGE_MODE_PITCH_X))
            fail("a bit image at no pitch of the printer");
        if (s.columns.empty()) fail("an empty bit image");
        else if (s.x < 0 || s.x + int32_t(s.columns.size() - 1) * s.pitch_x >= LINE_WIDTH_X) fail("dots off the print line");
        if (s.y < 0 || s.y >= form_length_y_) fail("a bit image off the form");
        if (std::any_of(s.columns.begin(), s.columns.end(), [](uint8_t c) { return c != 0; })) dots_ = true;
        next_.image(s);
    }
    void sheet_out() override {
        if (dots_) ++sheets_with_dots;
        dots_ = false;
        next_.sheet_out();
    }

private:
    void fail(const char* what) {
        if (fault.empty()) fault = what;
    }
    int32_t form_length_y_;
    PageSink& next_;
    bool dots_ = false;
};

class CountedBytes : public ByteSink {
public:
    size_t size = 0;
    bool write(const unsigned char*, size_t n) override {
        size += n;
        return true;
    }
};

inline std::string modes_fault(const PrinterModes& m) {
    if (m.tab_count < 0 || m.tab_count > MAX_TAB_STOPS) return "too many tab stops";
    for (int i = 0; i < m.tab_count; ++i)
        if (m.tab_stops[size_t(i)] == 0 || (i > 0 && m.tab_stops[size_t(i)] <= m.tab_stops[size_t(i - 1)]))
            return "tab stops that do not rise";
    if (m.line_spacing_y < 0 || m.line_spacing_y > 255 * PIN_PITCH_Y) return "a line spacing no command sets";
    return "";
}

// Checks one stream, printed as one job on A4 and drawn as a PDF in memory.
inline std::string check_printer_stream(const uint8_t* data, size_t size) {
    const Paper paper = size % 2 ? Paper::A4 : Paper::Letter;
    CountedBytes bytes;
    PdfDocument document(paper, bytes);
    CheckedPaper paper_sink(sheet_of(paper).form_length_y, document);
    Interpreter printer(sheet_of(paper).form_length_y);
    printer.set_sink(&paper_sink);
    for (size_t i = 0; i < size; ++i) {
        printer.feed(data[i]);
        if (printer.head_x() < 0 || printer.head_x() > LINE_WIDTH_X) return "the head off the print line";
    }
    printer.end_job();
    if (!paper_sink.fault.empty()) return paper_sink.fault;
    if (std::string fault = modes_fault(printer.modes()); !fault.empty()) return fault;
    if (!document.finish()) return "the PDF failed: " + document.error();
    if (document.pages() != paper_sink.sheets_with_dots) return "PDF pages are not the sheets with dots";
    if ((document.pages() == 0) != (bytes.size == 0)) return "a PDF without pages, or pages without a PDF";
    return "";
}

}  // namespace devices::printer::fuzz
