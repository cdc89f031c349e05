// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS video service (interrupt 10h) for the CGA's modes 1, 3 and 4: mode set,
// cursor, scrolling, writing characters and the colour select register.
#include "pc/bios/video.h"

#include "pc/cga/render.h"
#include "pc/cga/screen_layout.h"
#include "pc/hw/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"

namespace pc::bios {
namespace {

using cga::layout::COLOUR_SELECT_PALETTE;

constexpr uint8_t BLANK = 0x20;
constexpr uint8_t DEFAULT_ATTRIBUTE = 0x07;     // light grey on black, as a mode set leaves text
constexpr uint8_t MODE_COLOURS = COLOUR_SELECT_PALETTE | cga::layout::COLOUR_SELECT_INTENSITY;  // background 0
constexpr uint8_t BACKGROUND_BITS = cga::layout::COLOUR_SELECT_BACKGROUND | cga::layout::COLOUR_SELECT_INTENSITY;
constexpr uint8_t XOR_BIT = 0x80;               // graphics: combine with what is there
constexpr uint8_t PAGE_MASK = cga::layout::TEXT_PAGES - 1;  // the BIOS keeps eight cursors

using cga::layout::CELL_ROWS;

void changed(Machine& m) { ++m.cga.generation; }

size_t text_offset(const Machine& m, uint8_t page, unsigned row, unsigned column) {
    return cga::layout::text_offset(m.cga.mode, page, row, column);
}

// Draws an 8x8 pattern in graphics mode: its set pixels in `colour`, the rest 0.
void draw_pattern(Machine& m, unsigned row, unsigned column, const std::array<uint8_t, 8>& pattern,
                  uint8_t colour) {
    const bool xor_mode = (colour & XOR_BIT) != 0;
    const uint16_t fill = uint16_t((colour & 3) * 0x5555);
    for (unsigned line = 0; line < 8; ++line) {
        uint16_t pixels = 0;  // 8 pixels of 2 bits, leftmost in the top bits
        for (unsigned bit = 0; bit < 8; ++bit)
            if (pattern[line] & (0x80 >> bit)) pixels |= uint16_t(0xC000 >> (2 * bit));
        pixels &= fill;
        const size_t at = cga::layout::graphics_offset(column * 8, row * 8 + line);
        uint8_t* bytes = &m.cga.memory[at];
        const uint8_t high = uint8_t(pixels >> 8), low = uint8_t(pixels & 0xFF);
        bytes[0] = xor_mode ? uint8_t(bytes[0] ^ high) : high;
        bytes[1] = xor_mode ? uint8_t(bytes[1] ^ low) : low;
    }
}

// The 8x8 pattern function 0Ah draws in graphics mode: codes below 80h from
// the adapter's ROM, the others from the table vector 1Fh points to, read
// wherever it points (nothing loaded there reads as solid blocks).
std::array<uint8_t, 8> graphics_pattern(const Machine& m, uint8_t character) {
    using memory::CHARACTER_PATTERN_BYTES, memory::GRAPHICS_CHARACTERS_FIRST;
    if (character < GRAPHICS_CHARACTERS_FIRST) return cga::CHARACTER_SET[character];
    const FarPtr table = interrupts::get_table_vector(m, interrupts::GRAPHICS_CHARACTERS_VECTOR);
    const uint16_t start = uint16_t((character - GRAPHICS_CHARACTERS_FIRST) * CHARACTER_PATTERN_BYTES);
    std::array<uint8_t, 8> pattern{};
    for (uint16_t line = 0; line < CHARACTER_PATTERN_BYTES; ++line)
        pattern[line] = memory::read_byte(m, far_add(table, uint16_t(start + line)));
    return pattern;
}

// Writes `count` characters from the cursor on, the cursor staying put.
template <typename WriteCell>
void write_run(Machine& m, uint8_t page, uint16_t count, WriteCell write_cell) {
    const unsigned columns = cga::layout::grid_columns(m.cga.mode);
    unsigned row = m.cga.cursor_row[page], column = m.cga.cursor_column[page];
    for (uint16_t i = 0; i < count; ++i) {
        write_cell(row, column);
        if (++column >= columns) {
            column = 0;
            ++row;
        }
    }
    changed(m);
}

struct Window {
    unsigned top, left, bottom, right;
};

// The window as far as it lies on the screen; false when nothing of it does.
bool clip(const Machine& m, Window& w) {
    const unsigned columns = cga::layout::grid_columns(m.cga.mode);
    if (w.bottom >= CELL_ROWS) w.bottom = CELL_ROWS - 1;
    if (w.right >= columns) w.right = columns - 1;
    return w.top <= w.bottom && w.left <= w.right;
}

// Moves a cell of the window (text) or its 8x8 block (graphics).
void copy_cell(Machine& m, unsigned to_row, unsigned from_row, unsigned column) {
    if (cga::layout::is_graphics(m.cga.mode)) {
        for (unsigned line = 0; line < 8; ++line) {
            const size_t to = cga::layout::graphics_offset(column * 8, to_row * 8 + line);
            const size_t from = cga::layout::graphics_offset(column * 8, from_row * 8 + line);
            m.cga.memory[to] = m.cga.memory[from];
            m.cga.memory[to + 1] = m.cga.memory[from + 1];
        }
        return;
    }
    const size_t to = text_offset(m, 0, to_row, column), from = text_offset(m, 0, from_row, column);
    m.cga.memory[to] = m.cga.memory[from];
    m.cga.memory[to + 1] = m.cga.memory[from + 1];
}

void blank_cell(Machine& m, unsigned row, unsigned column, uint8_t attribute) {
    if (cga::layout::is_graphics(m.cga.mode)) {
        const uint8_t fill = uint8_t((attribute & 3) * 0x55);
        for (unsigned line = 0; line < 8; ++line) {
            const size_t at = cga::layout::graphics_offset(column * 8, row * 8 + line);
            m.cga.memory[at] = fill;
            m.cga.memory[at + 1] = fill;
        }
        return;
    }
    const size_t at = text_offset(m, 0, row, column);
    m.cga.memory[at] = BLANK;
    m.cga.memory[at + 1] = attribute;
}

// Scrolls the window by `lines` rows, up when `up`; 0 or more lines than the
// window has clears it.
void scroll(Machine& m, bool up, uint8_t lines, uint8_t attribute, Window w) {
    if (!clip(m, w)) return;
    const unsigned height = w.bottom - w.top + 1;
    const unsigned shift = (lines == 0 || lines >= height) ? height : lines;
    for (unsigned i = 0; i < height; ++i) {
        const unsigned row = up ? w.top + i : w.bottom - i;  // fill in the order that reads before it writes
        for (unsigned column = w.left; column <= w.right; ++column) {
            if (i + shift < height)
                copy_cell(m, row, up ? row + shift : row - shift, column);
            else
                blank_cell(m, row, column, attribute);
        }
    }
    changed(m);
}

}  // namespace

void set_video_mode(Machine& m, uint8_t mode) {
    if (!cga::layout::supported(mode)) return;
    CgaState& cga = m.cga;
    cga.mode = mode;
    if (cga::layout::is_graphics(mode)) {
        cga.memory.fill(0);
    } else {
        for (size_t i = 0; i < cga.memory.size(); i += 2) {
            cga.memory[i] = BLANK;
            cga.memory[i + 1] = DEFAULT_ATTRIBUTE;
        }
    }
    cga.colour_select = MODE_COLOURS;
    cga.active_page = 0;
    cga.cursor_row.fill(0);
    cga.cursor_column.fill(0);
    changed(m);
}

void set_cursor_position(Machine& m, uint8_t page, uint8_t row, uint8_t column) {
    page &= PAGE_MASK;
    m.cga.cursor_row[page] = row;
    m.cga.cursor_column[page] = column;
    changed(m);
}

void scroll_up(Machine& m, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
               uint8_t right) {
    scroll(m, true, lines, attribute, Window{top, left, bottom, right});
}

void scroll_down(Machine& m, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                 uint8_t right) {
    scroll(m, false, lines, attribute, Window{top, left, bottom, right});
}

void write_char_attr(Machine& m, uint8_t character, uint8_t page, uint8_t attribute, uint16_t count) {
    page &= PAGE_MASK;
    if (cga::layout::is_graphics(m.cga.mode)) {
        write_char(m, character, page, attribute, count);
        return;
    }
    write_run(m, page, count, [&](unsigned row, unsigned column) {
        const size_t at = text_offset(m, page, row, column);
        m.cga.memory[at] = character;
        m.cga.memory[at + 1] = attribute;
    });
}

void write_char(Machine& m, uint8_t character, uint8_t page, uint8_t colour, uint16_t count) {
    page &= PAGE_MASK;
    if (cga::layout::is_graphics(m.cga.mode)) {
        // Mode 4 has one page: the cursor of page 0 places the character.
        const std::array<uint8_t, 8> pattern = graphics_pattern(m, character);
        write_run(m, 0, count, [&](unsigned row, unsigned column) { draw_pattern(m, row, column, pattern, colour); });
        return;
    }
    write_run(m, page, count, [&](unsigned row, unsigned column) {
        m.cga.memory[text_offset(m, page, row, column)] = character;
    });
}

void set_colour_palette(Machine& m, uint8_t colour_id, uint8_t value) {
    uint8_t& select = m.cga.colour_select;
    if (colour_id == COLOUR_ID_BACKGROUND) {
        select = uint8_t((select & ~BACKGROUND_BITS) | (value & BACKGROUND_BITS));
    } else if (colour_id == COLOUR_ID_PALETTE) {
        select = uint8_t((select & ~COLOUR_SELECT_PALETTE) | ((value & 1) ? COLOUR_SELECT_PALETTE : 0));
    } else {
        return;
    }
    changed(m);
}

uint8_t video_mode(const Machine& m) { return m.cga.mode; }

}  // namespace pc::bios
