// SPDX-License-Identifier: GPL-3.0-or-later
// The display snapshot, taken from the CGA's state.
#include "pc/display.h"

#include "pc/machine.h"

namespace pc {

DisplaySnapshot display_snapshot(const Machine& m) {
    const CgaState& cga = m.cga;
    // Reduced to 0-7, so one bounded number both picks the entries of the two cursor arrays and is
    // the page reported: an active_page of 9 gives 1.
    const uint8_t page = uint8_t(cga.active_page % cga::layout::TEXT_PAGES);
    DisplaySnapshot s{std::span<const uint8_t, cga::layout::MEMORY_BYTES>(cga.memory)};
    s.mode = cga.mode;
    s.colour_select = cga.colour_select;
    s.page = page;
    s.cursor_row = cga.cursor_row[page];
    s.cursor_column = cga.cursor_column[page];
    s.changes = cga.generation;
    return s;
}

}  // namespace pc
