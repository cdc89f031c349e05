// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's dots as two cairo user fonts, so that a page is glyphs placed
// on the dot grid and each pattern is drawn once (in a PDF each font becomes
// a Type 3 font): the character font, whose glyphs are the characters of the
// character generator, plain and emphasized; and the image font, whose glyphs
// are the runs of bit-image columns that a document uses, each a chunk of up
// to IMAGE_CHUNK_COLUMNS columns at one pitch and up to IMAGE_GLYPH_PINS
// pins tall (passes of the head that stack are one glyph). Each glyph is
// the outline of its dots' ink (ink_outline.h). Glyph space is one inch to
// the unit; use the fonts at a size of 72 points.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "devices/printer/dot_font.h"

namespace devices::printer {

// The character font's glyph of a character: its code, plus EMPHASIZED_GLYPH
// for its double-struck form. The glyph's origin is the left edge of the
// cell on the base line.
constexpr unsigned long EMPHASIZED_GLYPH = 0x100;
unsigned long character_glyph(uint8_t code, bool emphasized);
bool character_has_dots(uint8_t code);

// A new reference to the character font (one for the whole program).
cairo_font_face_t* character_font_face();

constexpr int IMAGE_CHUNK_COLUMNS = 16;
constexpr int IMAGE_GLYPH_PINS = 32;  // a column's pins as bits, the top pin in bit 0

// The image font of one document: glyphs are added as the document meets
// new chunks. A glyph's origin is the top pin of its first column.
class ImageFont {
public:
    ImageFont();
    ~ImageFont();
    ImageFont(const ImageFont&) = delete;
    ImageFont& operator=(const ImageFont&) = delete;

    cairo_font_face_t* face() const { return face_; }
    // The glyph of up to IMAGE_CHUNK_COLUMNS columns at `pitch_x` (1/720 inch).
    unsigned long glyph(int32_t pitch_x, std::span<const uint32_t> columns);

private:
    struct Chunks;
    cairo_font_face_t* face_;
    Chunks* chunks_;  // owned by the face, which may outlive this object in cairo's caches
};

}  // namespace devices::printer
