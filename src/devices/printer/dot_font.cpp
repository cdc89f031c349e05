// SPDX-License-Identifier: GPL-3.0-or-later
// Looks up the printer's dot patterns; fills the codes the art leaves out
// from the display's character set, so that any byte of a story prints as
// something a reader recognizes.
#include "devices/printer/dot_font.h"

#include "pc/cga/render.h"

namespace devices::printer {
namespace {

struct DotFont {
    std::array<DotGlyph, 256> glyphs{};
    std::array<bool, 256> drawn{};

    DotFont() {
        for (size_t code = 0; code < 256; ++code) glyphs[code] = from_display(uint8_t(code));
        for (size_t i = 0; i < DOT_FONT_ART_COUNT; ++i) {
            glyphs[DOT_FONT_ART[i].code] = DOT_FONT_ART[i].columns;
            drawn[DOT_FONT_ART[i].code] = true;
        }
    }

    // Display pixel column c (leftmost in bit 7 of a row) lands on half-dot
    // column 3c/2, pixel row r on pin r: the character keeps its shape and
    // fills the cell but for its last column.
    static DotGlyph from_display(uint8_t code) {
        DotGlyph glyph{};
        const auto& rows = pc::cga::CHARACTER_SET[code];
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (rows[size_t(r)] & (0x80 >> c)) glyph[size_t(c * 3 / 2)] |= uint16_t(1u << r);
        return glyph;
    }
};

const DotFont& font() {
    static const DotFont f;
    return f;
}

}  // namespace

bool has_dot_art(uint8_t code) { return font().drawn[code]; }

const DotGlyph& dot_glyph(uint8_t code) { return font().glyphs[code]; }

}  // namespace devices::printer
