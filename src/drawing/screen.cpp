// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing primitives. Big letters, the block cursor and text-mode cells are
// written straight into screen memory; 8x8 texts go through the BIOS.
#include "drawing/screen.h"

#include <algorithm>

#include "pc/bios/video.h"
#include "pc/cga/screen_layout.h"
#include "pc/memory.h"
#include "state/big_font.h"
#include "state/colours.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

namespace layout = pc::cga::layout;

// Works as a modulo because the memory size is a power of two: offset 0x4005 lands on byte 5.
constexpr uint16_t SCREEN_MASK = layout::MEMORY_BYTES - 1;
constexpr uint8_t GRID_COLUMNS = uint8_t(layout::grid_columns(layout::MODE_TEXT_40));
constexpr uint16_t TEXT_ROW_BYTES = GRID_COLUMNS * 2;  // mode 1: character and attribute a cell
constexpr uint16_t TEXT_CELLS = GRID_COLUMNS * layout::CELL_ROWS;  // mode 1
constexpr uint8_t PARAGRAPH_MARK_LITTLE = 0x11;
constexpr uint8_t PARAGRAPH_MARK_BIG = 0x7F;

// Screen memory as the CGA decodes addresses: offsets past 16 KB wrap.
uint8_t& screen_byte(DataArea& d, uint16_t offset) { return pc::memory::screen(d.m)[offset & SCREEN_MASK]; }

// The block lies on scan lines 16 to 18 of its big-letter cell.
uint16_t block_start(const DataArea& d) {
    // A bank holds every other scan line, so 8 lines of 80 bytes within bank 0 are 16 scan lines
    // down the screen.
    return uint16_t(d.screen.draw_pos.row_offset + 8 * layout::BYTES_PER_SCAN_LINE + d.screen.draw_pos.column_offset);
}

// The three 4-byte runs of the block: scan lines 16, 18 (bank 0) and 17 (bank 1).
constexpr std::array<uint16_t, 3> BLOCK_RUNS{0, layout::BYTES_PER_SCAN_LINE, layout::BANK_BYTES};

// Writes the character byte alone; the attribute byte beside it keeps the colours that the scheme
// gave the cell.
void draw_little_char(DataArea& d, uint8_t code) {
    DrawPos& pos = d.screen.draw_pos;
    if (code == PARAGRAPH_END) code = PARAGRAPH_MARK_LITTLE;
    screen_byte(d, uint16_t(pos.row_offset + pos.column_offset)) = code;
    pos.column_offset = uint16_t(pos.column_offset + 2);
    // The equality test needs an even column offset: 78 steps to 80 and wraps, while an odd one
    // would step past the edge.
    if (pos.column_offset == TEXT_ROW_BYTES) {
        pos.column_offset = 0;
        pos.row_offset = uint16_t(pos.row_offset + TEXT_ROW_BYTES);
    }
}

// Reads the font in its two-bit form, so expand_big_font must have run first. The position moves
// on by one letter, but nothing stops at the bottom of the text area: callers such as
// redraw_changes check the row before they draw.
void draw_big_char(DataArea& d, uint8_t code) {
    DrawPos& pos = d.screen.draw_pos;
    // The mark is swapped in before the range check, so it too turns blank if the font has no
    // glyph for it.
    if (code == PARAGRAPH_END) code = PARAGRAPH_MARK_BIG;
    // Codes with no glyph (control codes from outside files, codes past the
    // font's last glyph) are drawn as a blank cell rather than read past the font.
    if (code < FIRST_GLYPH || code >= FIRST_GLYPH + TEXTS.rules.big_font_glyphs) code = FIRST_GLYPH;
    const uint8_t* glyph = &d.screen.big_font[size_t(code - FIRST_GLYPH) * BIG_GLYPH_BYTES];
    // The glyph's rows in pairs: the even one into bank 0, the odd one into bank 1.
    uint16_t line = uint16_t(pos.row_offset + pos.column_offset);
    for (uint16_t pair = 0; pair < BIG_GLYPH_HEIGHT / 2; ++pair) {
        const uint8_t* even = glyph + 2 * pair * BIG_GLYPH_ROW_BYTES;
        for (uint16_t b = 0; b < BIG_GLYPH_ROW_BYTES; ++b) {
            screen_byte(d, uint16_t(line + b)) = even[b];
            screen_byte(d, uint16_t(line + layout::BANK_BYTES + b)) = even[BIG_GLYPH_ROW_BYTES + b];
        }
        // One line further in each bank, which is two scan lines down the screen.
        line = uint16_t(line + layout::BYTES_PER_SCAN_LINE);
    }
    pos.column_offset = uint16_t(pos.column_offset + BIG_GLYPH_ROW_BYTES);
    if (pos.column_offset == layout::BYTES_PER_SCAN_LINE) {
        pos.column_offset = 0;
        pos.row_offset = uint16_t(pos.row_offset + BIG_GLYPH_GRID_ROWS * GRID_ROW_BYTES);
    }
}

}  // namespace

// The two sizes advance draw_pos by different steps, so a position reached in one size does not
// carry over to the other.
void draw_char(DataArea& d, uint8_t code) {
    if (d.screen.letter_size == LetterSize::BIG) {
        draw_big_char(d, code);
    } else {
        draw_little_char(d, code);
    }
}

// Must run while the block is not showing, or the block itself would be saved as background. The
// 12 bytes are stored run by run: byte 3 of the last run goes to index 11.
void save_block_background(DataArea& d) {
    const uint16_t p = block_start(d);
    for (size_t run = 0; run < BLOCK_RUNS.size(); ++run)
        for (uint16_t b = 0; b < 4; ++b)
            d.screen.block_background[run * 4 + b] = screen_byte(d, uint16_t(p + BLOCK_RUNS[run] + b));
}

// Overwrites the pixels instead of inverting them, so drawing again does not remove the block;
// only the saved background does.
void draw_block_cursor(DataArea& d) {
    const uint16_t p = block_start(d);
    for (uint16_t run : BLOCK_RUNS)
        for (uint16_t b = 0; b < 4; ++b) screen_byte(d, uint16_t(p + run + b)) = uint8_t(BLOCK_CURSOR_PATTERN & 0xFF);
}

// Finds the block through draw_pos, so it has to run before the cursor moves; afterwards the old
// pixels would land in another place and the block would stay.
void erase_block_cursor(DataArea& d) {
    const uint16_t p = block_start(d);
    for (size_t run = 0; run < BLOCK_RUNS.size(); ++run)
        for (uint16_t b = 0; b < 4; ++b)
            screen_byte(d, uint16_t(p + BLOCK_RUNS[run] + b)) = d.screen.block_background[run * 4 + b];
}

void place_text_cursor(DataArea& d) {
    // Row offset 160 and column offset 10 give row 2, column 5.
    pc::bios::set_cursor_position(d.m, 0, uint8_t(d.screen.draw_pos.row_offset / TEXT_ROW_BYTES),
                                  uint8_t(d.screen.draw_pos.column_offset / 2));
}

void draw_text(DataArea& d, PString text, CellPos at) {
    uint8_t column = at.column;
    for (uint8_t i = 1; i <= text[0]; ++i) {
        // The BIOS write leaves its cursor where it was, so each character needs its own
        // positioning.
        pc::bios::set_cursor_position(d.m, 0, at.row, column);
        const uint8_t code = text[i] == '_' ? BLANK : text[i];
        pc::bios::write_char(d.m, code, 0, TEXT_COLOUR, 1);
        ++column;
    }
}

// Borrows draw_pos for the text and then puts the editor's cursor position back. Letters follow
// letter_size, which is why editor_help switches to BIG before it shows its pages.
void draw_big_text(DataArea& d, PString text, CellPos at) {
    const DrawPos kept = d.screen.draw_pos;
    d.screen.draw_pos = cell_draw_pos(at);
    for (uint8_t i = 1; i <= text[0]; ++i) draw_char(d, text[i]);
    d.screen.draw_pos = kept;
}

void clear_screen(DataArea& d) {
    auto screen = pc::memory::screen(d.m);
    std::fill(screen.begin(), screen.end(), uint8_t(0));
}

void apply_colour_scheme(DataArea& d) {
    const uint8_t scheme = d.screen.colour_scheme & 3;
    if (d.screen.letter_size == LetterSize::LITTLE) {
        const uint8_t attribute = SCHEME_ATTRIBUTES[scheme];
        // Attributes sit at the odd offsets, so the scheme changes without redrawing the text. All
        // 25 rows are recoloured, the status row included.
        for (uint16_t cell = 0; cell < TEXT_CELLS; ++cell) screen_byte(d, uint16_t(cell * 2 + 1)) = attribute;
        // The high nibble is the background colour: attribute 0x1E gives border 1.
        pc::bios::set_colour_palette(d.m, pc::bios::COLOUR_ID_BACKGROUND, uint8_t(attribute >> 4));
    } else {
        pc::bios::set_colour_palette(d.m, pc::bios::COLOUR_ID_BACKGROUND, SCHEME_GRAPHICS[scheme].background);
        pc::bios::set_colour_palette(d.m, pc::bios::COLOUR_ID_PALETTE, SCHEME_GRAPHICS[scheme].palette);
    }
}

void put_status_text(DataArea& d, PString text, uint8_t column, uint16_t attribute) {
    const bool big = d.screen.letter_size == LetterSize::BIG;
    // Clips at the right edge: five characters from column 38 leave only two written.
    for (uint8_t i = 0; i < text[0] && column + i < GRID_COLUMNS; ++i) {
        const uint8_t at = uint8_t(column + i);
        if (big) {
            pc::bios::set_cursor_position(d.m, 0, STATUS_ROW, at);
            pc::bios::write_char(d.m, text[1 + i], 0, STATUS_COLOUR, 1);
            continue;
        }
        const uint16_t cell = uint16_t(STATUS_ROW * TEXT_ROW_BYTES + at * 2);
        screen_byte(d, cell) = text[1 + i];
        // KEEP_ATTRIBUTE is 0x100, which no byte-sized attribute can equal.
        if (attribute != KEEP_ATTRIBUTE) screen_byte(d, uint16_t(cell + 1)) = uint8_t(attribute);
    }
}

void set_up_text_screen(DataArea& d, uint8_t mode, uint8_t attribute, uint8_t border) {
    const auto cells = uint16_t(layout::grid_columns(mode) * layout::CELL_ROWS);
    pc::bios::set_video_mode(d.m, mode);
    // Relies on the mode set having put the cursor at the top left, from where one repeated blank
    // fills the whole grid.
    pc::bios::write_char_attr(d.m, BLANK, 0, attribute, cells);
    pc::bios::set_colour_palette(d.m, pc::bios::COLOUR_ID_BACKGROUND, border);
}

void set_up_letter_size_screen(DataArea& d) {
    const uint8_t scheme = d.screen.colour_scheme & 3;
    if (d.screen.letter_size == LetterSize::BIG) {
        pc::bios::set_colour_palette(d.m, pc::bios::COLOUR_ID_BACKGROUND, SCHEME_GRAPHICS[scheme].background);
        return;
    }
    const uint8_t attribute = SCHEME_ATTRIBUTES[scheme];
    set_up_text_screen(d, pc::bios::MODE_TEXT_40, attribute, uint8_t(attribute >> 4));
}

// The mode is set even when coming from BIG letters, since the editor may equally have been in
// text mode. letter_size is left alone, so the editor's choice of size outlasts the menu.
void return_to_menu_screen(DataArea& d) {
    pc::bios::set_video_mode(d.m, pc::bios::MODE_GRAPHICS);
    pc::bios::set_colour_palette(d.m, pc::bios::COLOUR_ID_BACKGROUND, MENU_BACKGROUND);
    clear_screen(d);
}

}  // namespace kibo
