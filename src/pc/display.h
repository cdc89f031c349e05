// SPDX-License-Identifier: GPL-3.0-or-later
// What a monitor sees of the PC: the CGA's screen memory, its mode and colour
// select register, and the BIOS cursor of the page shown. Hosts draw the
// screen from this alone; `changes` tells them whether there is anything new
// to draw.
#pragma once

#include <cstdint>
#include <span>

#include "pc/cga/screen_layout.h"

namespace pc {

class Machine;

struct DisplaySnapshot {
    // A view of screen memory: valid until the program runs again.
    std::span<const uint8_t, cga::layout::MEMORY_BYTES> memory;
    uint8_t mode = 0;
    uint8_t colour_select = 0;
    uint8_t page = 0;                            // the page shown (text modes)
    uint8_t cursor_row = 0, cursor_column = 0;  // the BIOS cursor of that page
    // Counts the changes of everything above: a count seen before is the
    // picture seen before.
    uint32_t changes = 0;
};

DisplaySnapshot display_snapshot(const Machine& m);

}  // namespace pc
