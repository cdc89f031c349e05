// SPDX-License-Identifier: GPL-3.0-or-later
// The data area as the program image holds it at load time: the stored big
// font lies in the second half of the font area, ready to be spread in place.
#include "state/data_area.h"

#include <algorithm>

#include "state/language.h"

namespace kibo {

DataArea::DataArea(pc::Machine& machine) : m(machine) {
    const uint32_t stored = uint32_t(TEXTS.rules.big_font_glyphs) * STORED_GLYPH_BYTES;
    std::copy_n(TEXTS.rules.stored_big_font, stored, screen.big_font.begin() + stored);
}

}  // namespace kibo
