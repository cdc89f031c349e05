// SPDX-License-Identifier: GPL-3.0-or-later
// The user fonts: every dot a round dot of the ink's size (geometry.h),
// centred half a pin in from its grid position. All the dots of a glyph are
// one path filled at once, so that where they overlap nothing is drawn twice
// and no edge is smoothed inside a stroke.
#include "devices/printer/user_fonts.h"

#include <cmath>
#include <vector>

#include "devices/printer/geometry.h"
#include "devices/printer/ink_outline.h"

namespace devices::printer {
namespace {

// Printer dots become cairo glyphs: both render callbacks collect dot centres in inches and pass
// them to fill_ink(), which traces and fills their outline. The character font takes its dots from
// the character generator, with the code and the emphasized flag packed into the glyph number. The
// image font looks its dots up in a table of chunks attached to the font face, so
// ImageFont::glyph() has to register a chunk before its number can be drawn.
constexpr double RADIUS_IN = DOT_DIAMETER_IN / 2;
constexpr double HALF_DOT_IN = double(HALF_DOT_X) / X_UNITS_PER_INCH;
constexpr double PIN_IN = double(PIN_PITCH_Y) / Y_UNITS_PER_INCH;
constexpr double CELL_IN = double(CHARACTER_PITCH_X) / X_UNITS_PER_INCH;

// The dot of the grid position (x_in, y_in).
DotCentre dot_at(double x_in, double y_in) { return {x_in + DOT_CENTRE_IN, y_in + DOT_CENTRE_IN}; }

// The ink of the dots, as the one outline of their union.
void fill_ink(cairo_t* cr, const std::vector<DotCentre>& dots) {
    for (const InkLoop& loop : ink_outline(dots, RADIUS_IN)) {
        // cairo_arc draws a line from the current point to the arc's start, so without a new
        // sub-path each loop would be joined to the one before.
        cairo_new_sub_path(cr);
        for (const InkArc& a : loop) cairo_arc(cr, a.x, a.y, RADIUS_IN, a.from, a.to);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

cairo_status_t character_extents(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents) {
    // y grows downwards from the base line, so pins above BASELINE_PIN get negative y in
    // render_character() and count as ascent.
    extents->ascent = BASELINE_PIN * PIN_IN;
    extents->descent = (HEAD_PINS - BASELINE_PIN) * PIN_IN;
    extents->height = double(SIXTH_INCH_Y) / Y_UNITS_PER_INCH;
    extents->max_x_advance = CELL_IN;
    extents->max_y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t render_character(cairo_scaled_font_t*, unsigned long glyph, cairo_t* cr,
                                cairo_text_extents_t* extents) {
    extents->x_advance = CELL_IN;
    std::vector<DotCentre> dots;
    // Undoes character_glyph(): 0x141 is code 0x41 with the emphasized bit set.
    for_each_character_dot(uint8_t(glyph & 0xFF), (glyph & EMPHASIZED_GLYPH) != 0, [&](int column, int pin) {
        dots.push_back(dot_at(column * HALF_DOT_IN, (pin - BASELINE_PIN) * PIN_IN));
    });
    fill_ink(cr, dots);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

unsigned long character_glyph(uint8_t code, bool emphasized) {
    return code | (emphasized ? EMPHASIZED_GLYPH : 0);
}

bool character_has_dots(uint8_t code) {
    for (uint16_t column : dot_glyph(code))
        if (column) return true;
    return false;
}

cairo_font_face_t* character_font_face() {
    // Made on the first call. The static pointer keeps a reference of its own, so the face
    // survives when callers destroy theirs.
    static cairo_font_face_t* face = [] {
        cairo_font_face_t* f = cairo_user_font_face_create();
        cairo_user_font_face_set_init_func(f, character_extents);
        cairo_user_font_face_set_render_glyph_func(f, render_character);
        return f;
    }();
    return cairo_font_face_reference(face);
}

struct ImageFont::Chunks {
    struct Chunk {
        int32_t pitch_x;
        std::array<uint32_t, IMAGE_CHUNK_COLUMNS> columns;
        // Orders chunks for the map by pitch, then columns: the same bits at another pitch are
        // another glyph.
        auto operator<=>(const Chunk&) const = default;
    };
    // Added to and read on the one thread that draws the document.
    std::vector<Chunk> glyphs;
    // Gives each chunk's position in glyphs, which is its glyph number; entries are not removed,
    // so numbers stay valid.
    std::map<Chunk, unsigned long> index;
};

namespace {

// cairo tells user data apart by the key's address, not its content.
const cairo_user_data_key_t CHUNKS_KEY{};

cairo_status_t image_extents(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents) {
    // The origin is the top pin, so the whole glyph hangs below it.
    extents->ascent = 0;
    extents->descent = IMAGE_GLYPH_PINS * PIN_IN;
    extents->height = IMAGE_GLYPH_PINS * PIN_IN;
    extents->max_x_advance = 0;
    extents->max_y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

ImageFont::ImageFont() : face_(cairo_user_font_face_create()), chunks_(new Chunks) {
    // Freed by cairo along with the face, so the destructor only drops a reference and must not
    // delete chunks_.
    cairo_font_face_set_user_data(face_, &CHUNKS_KEY, chunks_, [](void* p) { delete static_cast<Chunks*>(p); });
    cairo_user_font_face_set_init_func(face_, image_extents);
    cairo_user_font_face_set_render_glyph_func(
        face_, [](cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr, cairo_text_extents_t* extents) {
            // The callback is a plain function pointer and can capture nothing, so it reaches the
            // chunks through the face.
            auto* chunks = static_cast<Chunks*>(
                cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &CHUNKS_KEY));
            if (glyph >= chunks->glyphs.size()) return CAIRO_STATUS_USER_FONT_ERROR;
            const Chunks::Chunk& chunk = chunks->glyphs[glyph];
            const double pitch_in = double(chunk.pitch_x) / X_UNITS_PER_INCH;
            extents->x_advance = 0;
            std::vector<DotCentre> dots;
            for (int c = 0; c < IMAGE_CHUNK_COLUMNS; ++c)
                for (int pin = 0; pin < IMAGE_GLYPH_PINS; ++pin)
                    if (chunk.columns[size_t(c)] & (1u << pin)) dots.push_back(dot_at(c * pitch_in, pin * PIN_IN));
            fill_ink(cr, dots);
            return CAIRO_STATUS_SUCCESS;
        });
}

ImageFont::~ImageFont() { cairo_font_face_destroy(face_); }

unsigned long ImageFont::glyph(int32_t pitch_x, std::span<const uint32_t> columns) {
    // Columns not given stay zero, so three columns share a glyph with the same three followed by
    // blank ones.
    Chunks::Chunk chunk{pitch_x, {}};
    for (size_t i = 0; i < columns.size() && i < chunk.columns.size(); ++i) chunk.columns[i] = columns[i];
    // The size before the push is the index the new chunk will get: 0 for the first. A known chunk
    // keeps its number and nothing is added.
    auto [it, added] = chunks_->index.try_emplace(chunk, chunks_->glyphs.size());
    if (added) chunks_->glyphs.push_back(chunk);
    return it->second;
}

}  // namespace devices::printer
