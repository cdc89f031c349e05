// SPDX-License-Identifier: GPL-3.0-or-later
// One print job as a PDF: a PageSink that draws what the head strikes with
// cairo, every sheet that got dots a page of the document, on the sheet's
// own size. The story's text goes in as text (the character font's glyphs
// with their characters), bit images as glyphs of the image font with no
// text; passes of a bit image that stack (each starting where the one above
// ended, at the same place and pitch) are drawn together, up to
// IMAGE_BAND_PASSES of them, so that no edge of the drawing lies where they
// meet. Nothing is written until the first dot: a job that prints nothing
// writes nothing.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devices/printer/user_fonts.h"
#include "devices/printer/geometry.h"
#include "devices/printer/interpreter.h"
#include "devices/printer/text_runs.h"

namespace devices::printer {

// Passes drawn as one: a third of an inch of 8-pin passes.
constexpr int IMAGE_BAND_PASSES = 3;

// Where the PDF's bytes go; false from write stops the document.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool write(const unsigned char* data, size_t size) = 0;
};

class PdfDocument : public PageSink {
public:
    PdfDocument(Paper paper, ByteSink& out);
    ~PdfDocument() override;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void character(const CharacterStrike& strike) override;
    void image(const ImageStrike& strike) override;
    void sheet_out() override;

    // Puts out the last sheet and completes the file. False when cairo or
    // the ByteSink failed; error() says why.
    bool finish();
    int pages() const { return pages_; }
    const std::string& error() const { return error_; }

private:
    cairo_t* begin_ink();
    void flush_run();
    bool continues_band(const ImageStrike& strike) const;
    void flush_band();
    static cairo_status_t write_out(void* closure, const unsigned char* data, unsigned int length);

    Sheet sheet_;
    ByteSink& out_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    cairo_font_face_t* character_face_;
    ImageFont image_font_;
    TextRun run_;
    // The passes of a bit image gathered so far: where the top one stands,
    // and each column's pins, the top pin in bit 0.
    struct ImageBand {
        int32_t x = 0;
        int32_t y = 0;
        int32_t pitch_x = 0;
        int passes = 0;
        std::vector<uint32_t> columns;
    } band_;
    bool sheet_has_ink_ = false;
    bool out_failed_ = false;
    bool finished_ = false;
    int pages_ = 0;
    std::string error_;
    std::vector<cairo_glyph_t> glyphs_;
    std::vector<cairo_text_cluster_t> clusters_;
    std::string utf8_;
};

}  // namespace devices::printer
