// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a job with cairo's PDF surface. Text runs become one
// cairo_show_text_glyphs each, with their UTF-8 so that the PDF carries the
// words; a band of bit-image passes becomes glyphs of chunks of its columns,
// blank chunks left out, shown with an empty text so that they read as
// nothing.
#include "devices/printer/pdf_document.h"

#include <cairo-pdf.h>

#include <algorithm>

namespace devices::printer {
namespace {

constexpr double FONT_SIZE_PT = POINTS_PER_INCH;  // glyph space is one inch to the unit

}  // namespace

PdfDocument::PdfDocument(Paper paper, ByteSink& out)
    : sheet_(sheet_of(paper)), out_(out), character_face_(character_font_face()) {}

PdfDocument::~PdfDocument() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cairo_font_face_destroy(character_face_);
}

cairo_status_t PdfDocument::write_out(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfDocument*>(closure);
    if (self->out_failed_ || !self->out_.write(data, length)) {
        self->out_failed_ = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

cairo_t* PdfDocument::begin_ink() {
    if (!surface_) {
        surface_ = cairo_pdf_surface_create_for_stream(write_out, this, sheet_.width_pt, sheet_.height_pt);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Kibo");
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, INK_RED, INK_GREEN, INK_BLUE);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_set_font_options(cr_, options);
        cairo_font_options_destroy(options);
    }
    sheet_has_ink_ = true;
    return cr_;
}

void PdfDocument::character(const CharacterStrike& strike) {
    if (!run_.continues_with(strike)) flush_run();
    run_.strikes.push_back(strike);
}

// The run's glyphs and text are gathered in the one pass over it, then the
// run is emptied for the next strikes.
void PdfDocument::flush_run() {
    glyphs_.clear();
    clusters_.clear();
    utf8_.clear();
    bool dots = false;
    for (const CharacterStrike& s : run_.unpadded()) {
        dots = dots || character_has_dots(s.code);
        const size_t before = utf8_.size();
        append_utf8(utf8_, s.code);
        glyphs_.push_back({character_glyph(s.code, s.emphasized), sheet_.left_margin_pt + x_to_pt(s.x),
                           y_to_pt(s.y + BASELINE_PIN * PIN_PITCH_Y)});
        clusters_.push_back({int(utf8_.size() - before), 1});
    }
    run_.strikes.clear();
    if (!dots) return;  // nothing to see, nothing to read
    cairo_t* cr = begin_ink();
    cairo_set_font_face(cr, character_face_);
    cairo_set_font_size(cr, FONT_SIZE_PT);
    cairo_show_text_glyphs(cr, utf8_.data(), int(utf8_.size()), glyphs_.data(), int(glyphs_.size()),
                           clusters_.data(), int(clusters_.size()), cairo_text_cluster_flags_t(0));
}

void PdfDocument::image(const ImageStrike& strike) {
    flush_run();
    if (!continues_band(strike)) flush_band();
    if (band_.passes == 0) band_ = {strike.x, strike.y, strike.pitch_x, 0, {}};
    if (band_.columns.size() < strike.columns.size()) band_.columns.resize(strike.columns.size());
    const int first_pin = band_.passes * IMAGE_PINS;
    for (size_t c = 0; c < strike.columns.size(); ++c)
        for (int pin = 0; pin < IMAGE_PINS; ++pin)
            if (strike.columns[c] & (0x80 >> pin)) band_.columns[c] |= 1u << (first_pin + pin);
    if (++band_.passes == IMAGE_BAND_PASSES) flush_band();
}

bool PdfDocument::continues_band(const ImageStrike& strike) const {
    return band_.passes > 0 && strike.x == band_.x && strike.pitch_x == band_.pitch_x &&
           strike.y == band_.y + band_.passes * IMAGE_PINS * PIN_PITCH_Y;
}

// The band as glyphs of chunks of its columns, blank chunks left out.
void PdfDocument::flush_band() {
    if (band_.passes == 0) return;
    const std::span<const uint32_t> columns(band_.columns);
    band_.passes = 0;
    glyphs_.clear();
    for (size_t first = 0; first < columns.size(); first += IMAGE_CHUNK_COLUMNS) {
        const auto chunk = columns.subspan(first, std::min<size_t>(IMAGE_CHUNK_COLUMNS, columns.size() - first));
        if (std::all_of(chunk.begin(), chunk.end(), [](uint32_t c) { return c == 0; })) continue;
        glyphs_.push_back({image_font_.glyph(band_.pitch_x, chunk),
                           sheet_.left_margin_pt + x_to_pt(band_.x + int32_t(first) * band_.pitch_x),
                           y_to_pt(band_.y)});
    }
    if (glyphs_.empty()) return;
    cairo_t* cr = begin_ink();
    cairo_set_font_face(cr, image_font_.face());
    cairo_set_font_size(cr, FONT_SIZE_PT);
    const cairo_text_cluster_t no_text{0, int(glyphs_.size())};
    cairo_show_text_glyphs(cr, "", 0, glyphs_.data(), int(glyphs_.size()), &no_text, 1,
                           cairo_text_cluster_flags_t(0));
}

void PdfDocument::sheet_out() {
    flush_run();
    flush_band();
    if (!sheet_has_ink_) return;  // a sheet with nothing on it is fed, not kept
    cairo_show_page(cr_);
    ++pages_;
    sheet_has_ink_ = false;
}

bool PdfDocument::finish() {
    if (finished_) return error_.empty();
    finished_ = true;
    sheet_out();
    if (!surface_) return true;
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    if (out_failed_) error_ = "the file could not be written";
    else if (status != CAIRO_STATUS_SUCCESS) error_ = cairo_status_to_string(status);
    return error_.empty();
}

}  // namespace devices::printer
