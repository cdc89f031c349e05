// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS video functions in the three modes, checked in screen memory.
#include <gtest/gtest.h>

#include <string>

#include "pc/bios/video.h"
#include "pc/cga/render.h"
#include "pc/cga/screen_layout.h"
#include "pc/hw/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"

namespace pc::testing {
namespace {

using cga::layout::graphics_offset;

// Calls the BIOS video functions and looks at their effect directly in CGA memory and registers,
// without going through the renderer. Text modes keep a character byte and an attribute byte for
// each cell; mode 4 packs four two-bit pixels into a byte, which this helper shifts down and
// masks. Tests often dirty the memory or fill it with known values first, so that both what a call
// changes and what it must leave alone can be seen. The drawing functions start at the cursor and
// do not move it, so tests place it before each cell they aim at.
uint8_t pixel(const Machine& m, unsigned x, unsigned y) {
    return uint8_t((m.cga.memory[graphics_offset(x, y)] >> cga::layout::pixel_shift(x)) & 3);
}

// Reads the page at the start of memory. The caller gives the columns of the current mode: with
// 40, row 4 and column 38 are at (4 * 40 + 38) * 2 = 396. A wrong width reads another cell without
// any error.
uint8_t text_char(const Machine& m, unsigned columns, unsigned row, unsigned column) {
    return m.cga.memory[(row * columns + column) * 2];
}
// The attribute follows its character, so for the same cell it is at 397.
uint8_t text_attr(const Machine& m, unsigned columns, unsigned row, unsigned column) {
    return m.cga.memory[(row * columns + column) * 2 + 1];
}

// A character whose pattern has pixels, when the display's set has one.
int glyph_with_pixels() {
    // Looks for a line that is neither blank nor full, because only such a line shows both lit and
    // unlit pixels.
    for (size_t c = 0; c < 256; ++c)
        for (uint8_t line : cga::CHARACTER_SET[c])
            if (line != 0 && line != 0xFF) return int(c);
    // Callers must check for this before using the result as a character code.
    return -1;
}

TEST(VideoMode, SetClearsMemoryAndBringsTheModesOwnColours) {
    Machine m(nullptr);
    for (uint8_t mode : {uint8_t(4), uint8_t(1), uint8_t(3)}) {
        SCOPED_TRACE(int(mode));
        // Memory, colours and cursor are all moved off their defaults first; otherwise a mode call
        // that reset nothing could pass.
        m.cga.memory.fill(0xAB);
        bios::set_colour_palette(m, 0, 0x09);
        bios::set_colour_palette(m, 1, 0);
        bios::set_cursor_position(m, 0, 5, 7);
        bios::set_video_mode(m, mode);
        EXPECT_EQ(mode, bios::video_mode(m));
        EXPECT_EQ(0x30, m.cga.colour_select) << "background 0, intensified palette 1";
        EXPECT_EQ(0, m.cga.cursor_row[0]);
        EXPECT_EQ(0, m.cga.cursor_column[0]);
        // Goes through the whole memory and not just the visible page. Text modes are cleared to
        // spaces (20h) at even offsets and attribute 07h at odd ones, mode 4 to zeros.
        for (size_t i = 0; i < m.cga.memory.size(); ++i) {
            const uint8_t expected = mode == 4 ? 0 : (i % 2 ? 0x07 : 0x20);
            ASSERT_EQ(expected, m.cga.memory[i]) << "at " << i;
        }
    }
}

TEST(VideoMode, OtherModesAreRefused) {
    Machine m(nullptr);
    bios::set_video_mode(m, 4);
    // A marker that a mode call would wipe if it cleared the screen before refusing the mode.
    m.cga.memory[0] = 0x55;
    bios::set_video_mode(m, 6);
    bios::set_video_mode(m, 0x13);
    EXPECT_EQ(4, bios::video_mode(m));
    EXPECT_EQ(0x55, m.cga.memory[0]);
}

TEST(VideoMode, MemoryIsInterlacedInMode4) {
    Machine m(nullptr);
    bios::set_video_mode(m, 4);
    auto screen = memory::screen(m);
    screen[0] = 0xC0;            // pixel (0, 0) colour 3
    screen[8192 + 80 + 1] = 0x0C;  // pixel (6, 3) colour 3
    EXPECT_EQ(3, pixel(m, 0, 0));
    EXPECT_EQ(3, pixel(m, 6, 3));
    EXPECT_EQ(0, pixel(m, 6, 2));
    EXPECT_EQ(0, pixel(m, 7, 3));
}

TEST(WriteChar, GraphicsDrawsThePatternInTheColourOverTheWholeCell) {
    Machine m(nullptr);
    bios::set_video_mode(m, 4);
    m.cga.memory.fill(0xFF);  // every pixel colour 3 before
    const int c = glyph_with_pixels();
    // Falls back to 'A' so that the checks of the cell and its neighbours still run; the missing
    // patterns are reported at the end.
    const uint8_t code = c < 0 ? 'A' : uint8_t(c);
    bios::set_cursor_position(m, 0, 3, 10);
    bios::write_char(m, code, 0, 2, 1);
    int lit = 0;
    for (unsigned line = 0; line < 8; ++line)
        for (unsigned bit = 0; bit < 8; ++bit) {
            const bool set = cga::CHARACTER_SET[code][line] & (0x80 >> bit);
            lit += set;
            // Unlit bits must come out as 0 and not keep the old 3: the cell is replaced, not
            // drawn over. Grid cell (3, 10) begins at pixel (80, 24).
            ASSERT_EQ(set ? 2 : 0, pixel(m, 80 + bit, 24 + line)) << line << "," << bit;
        }
    EXPECT_EQ(3, pixel(m, 79, 24)) << "the cell to the left is untouched";
    EXPECT_EQ(3, pixel(m, 88, 24)) << "the cell to the right is untouched";
    EXPECT_EQ(3, pixel(m, 80, 32)) << "the cell below is untouched";
    EXPECT_EQ(3, m.cga.cursor_row[0]);
    EXPECT_EQ(10, m.cga.cursor_column[0]) << "the cursor stays";
    ASSERT_GE(c, 0) << "the display's character set has no patterns";
    EXPECT_GT(lit, 0);
}

// With bit 7 set, the other colour bits are XORed into the screen. Lit pixels go from 3 to 3 ^ 1 =
// 2, where plain drawing would leave 1; unlit pixels stay 0.
TEST(WriteChar, GraphicsColourWithBit7CombinesWithTheScreen) {
    Machine m(nullptr);
    bios::set_video_mode(m, 4);
    const int c = glyph_with_pixels();
    ASSERT_GE(c, 0) << "the display's character set has no patterns";
    bios::write_char(m, uint8_t(c), 0, 3, 1);
    bios::write_char(m, uint8_t(c), 0, 0x81, 1);
    for (unsigned line = 0; line < 8; ++line)
        for (unsigned bit = 0; bit < 8; ++bit)
            ASSERT_EQ((cga::CHARACTER_SET[size_t(c)][line] & (0x80 >> bit)) ? 2 : 0, pixel(m, bit, line));
}

// The 8x8 cell at grid (0, column) as the pattern it shows in colour 3.
std::array<uint8_t, 8> cell_pattern(const Machine& m, unsigned column) {
    // Only pixel value 3 counts as lit, so the character has to be drawn in colour 3; in another
    // colour the result would be all zeros.
    std::array<uint8_t, 8> rows{};
    for (unsigned line = 0; line < 8; ++line)
        for (unsigned bit = 0; bit < 8; ++bit)
            if (pixel(m, column * 8 + bit, line) == 3) rows[line] = uint8_t(rows[line] | (0x80 >> bit));
    return rows;
}

// At power-on DOS's graphics-character loader has put the display's upper
// half in memory and pointed vector 1Fh at it, so accented letters draw.
TEST(WriteChar, GraphicsCodesFrom80hComeFromTheTableOfVector1Fh) {
    Machine m(nullptr);
    const FarPtr table = interrupts::get_table_vector(m, interrupts::GRAPHICS_CHARACTERS_VECTOR);
    // A vector of 0:0 would mean that no table was set up, and the reads below would prove
    // nothing.
    ASSERT_NE(FarPtr{}, table);
    for (unsigned code = 0x80; code < 0x100; ++code)
        for (unsigned line = 0; line < 8; ++line)
            ASSERT_EQ(cga::CHARACTER_SET[code][line],
                      memory::read_byte(m, far_add(table, uint16_t((code - 0x80) * 8 + line))))
                << std::hex << code << " line " << line;
    bios::set_video_mode(m, 4);
    // Includes 80h and FFh, the first and last entries of the table, where an offset wrong by one
    // would show.
    const uint8_t codes[] = {0xA4, 0x82, 0xAD, 0x80, 0xFF};
    for (unsigned i = 0; i < std::size(codes); ++i) {
        bios::set_cursor_position(m, 0, 0, uint8_t(i));
        bios::write_char(m, codes[i], 0, 3, 1);
        EXPECT_EQ(cga::CHARACTER_SET[codes[i]], cell_pattern(m, i)) << std::hex << int(codes[i]);
    }
}

// The BIOS reads the table wherever the vector points: here at the
// program's own segment; codes below 80h still come from the adapter's ROM.
// A vector that points where no memory answers gives solid cells.
TEST(WriteChar, GraphicsFollowsVector1FhWhereverItPoints) {
    Machine m(nullptr);
    // Two patterns of eight bytes each, for codes 80h and 81h. They differ from each other, so a
    // wrong step between entries is noticed.
    const std::array<uint8_t, 16> own = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81,
                                         0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    const FarPtr there{memory::PROGRAM_SEGMENT, 0x10};
    for (uint16_t i = 0; i < own.size(); ++i) memory::write_byte(m, far_add(there, i), own[i]);
    interrupts::set_table_vector(m, interrupts::GRAPHICS_CHARACTERS_VECTOR, there);
    bios::set_video_mode(m, 4);
    for (uint8_t code : {uint8_t(0x80), uint8_t(0x81), uint8_t(0x7F)}) {
        // The low two bits of the code choose the column: 80h goes to 0, 81h to 1 and 7Fh to 3.
        bios::set_cursor_position(m, 0, 0, uint8_t(code & 3));
        bios::write_char(m, code, 0, 3, 1);
    }
    EXPECT_EQ((std::array<uint8_t, 8>{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}), cell_pattern(m, 0));
    EXPECT_EQ((std::array<uint8_t, 8>{0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}), cell_pattern(m, 1));
    // 7Fh is the last code below the table; looked up there, it would read bytes in front of the
    // two patterns.
    EXPECT_EQ(cga::CHARACTER_SET[0x7F], cell_pattern(m, 3));

    interrupts::set_table_vector(m, interrupts::GRAPHICS_CHARACTERS_VECTOR, FarPtr{0, 0});
    // A column not drawn in yet, so the solid cell cannot be left over from the characters above.
    bios::set_cursor_position(m, 0, 0, 5);
    bios::write_char(m, 0xA4, 0, 3, 1);
    EXPECT_EQ((std::array<uint8_t, 8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), cell_pattern(m, 5));
}

TEST(WriteChar, TextKeepsTheAttributeAndGoesOnToTheNextRow) {
    Machine m(nullptr);
    bios::set_video_mode(m, 1);
    // 1000 cells are the full 40 by 25 screen, which now has an attribute other than the mode's
    // default.
    bios::write_char_attr(m, ' ', 0, 0x1F, 1000);
    bios::set_cursor_position(m, 0, 4, 38);
    // The colour 70h counts only in graphics; here the cells must keep 1Fh. Three cells from
    // column 38 take 38 and 39, then column 0 of the next row.
    bios::write_char(m, 'Q', 0, 0x70, 3);
    EXPECT_EQ('Q', text_char(m, 40, 4, 38));
    EXPECT_EQ('Q', text_char(m, 40, 4, 39));
    EXPECT_EQ('Q', text_char(m, 40, 5, 0));
    EXPECT_EQ(' ', text_char(m, 40, 5, 1));
    EXPECT_EQ(0x1F, text_attr(m, 40, 4, 38));
}

TEST(WriteCharAttr, TextWritesCountCellsFromTheCursorWhichStays) {
    Machine m(nullptr);
    bios::set_video_mode(m, 3);
    bios::set_cursor_position(m, 0, 2, 5);
    bios::write_char_attr(m, 'X', 0, 0x4E, 3);
    for (unsigned column : {5u, 6u, 7u}) {
        EXPECT_EQ('X', text_char(m, 80, 2, column));
        EXPECT_EQ(0x4E, text_attr(m, 80, 2, column));
    }
    // The cells on either side of the three still hold what the mode call put there, so the count
    // is neither one too many nor begun too early.
    EXPECT_EQ(' ', text_char(m, 80, 2, 8));
    EXPECT_EQ(0x07, text_attr(m, 80, 2, 4));
    EXPECT_EQ(2, m.cga.cursor_row[0]);
    EXPECT_EQ(5, m.cga.cursor_column[0]);
}

TEST(WriteCharAttr, AScreenfulFromTheTopCoversEveryCellAndNoMore) {
    for (auto [mode, columns, count] : {std::tuple{1, 40u, 1000}, std::tuple{3, 80u, 2000}}) {
        Machine m(nullptr);
        bios::set_video_mode(m, uint8_t(mode));
        bios::write_char_attr(m, ' ', 0, 0x1F, uint16_t(count));
        EXPECT_EQ(0x1F, text_attr(m, columns, 24, columns - 1));
        // The attribute of the first cell after the screen: for 40 columns that is byte 1000 * 2 +
        // 1 = 2001.
        EXPECT_EQ(0x07, m.cga.memory[size_t(count) * 2 + 1]) << "the next page is untouched";
    }
}

TEST(WriteCharAttr, GraphicsDrawsLikeWriteChar) {
    Machine m(nullptr);
    bios::set_video_mode(m, 4);
    m.cga.memory.fill(0xFF);
    // Two blank cells cover pixels 0 to 15. The background is drawn too, so the old colour 3 must
    // vanish there and remain from pixel 16 on.
    bios::write_char_attr(m, ' ', 0, 1, 2);
    for (unsigned x = 0; x < 16; ++x) EXPECT_EQ(0, pixel(m, x, 7));
    EXPECT_EQ(3, pixel(m, 16, 0));
}

// Rows of text mode 1 filled with their own letter: row r holds 'A' + r.
void fill_rows(Machine& m) {
    // The cursor is set for every row because write_char_attr leaves it where it was. Rows 0 to 24
    // become 'A' to 'Y', so a letter tells which row a line came from.
    for (unsigned r = 0; r < 25; ++r) {
        bios::set_cursor_position(m, 0, uint8_t(r), 0);
        bios::write_char_attr(m, uint8_t('A' + r), 0, 0x07, 40);
    }
}

// Reads down one column, giving a 25-letter string whose index is the row; it works for the
// 40-column mode only.
std::string column_letters(const Machine& m, unsigned column) {
    std::string s;
    for (unsigned r = 0; r < 25; ++r) s += char(text_char(m, 40, r, column));
    return s;
}

TEST(Scroll, UpMovesRowsOfTheWindowAndLeavesRow24) {
    Machine m(nullptr);
    bios::set_video_mode(m, 1);
    fill_rows(m);
    // The arguments after the attribute are top, left, bottom and right, all inclusive. Stopping
    // at row 23 keeps the bottom line fixed: 'A' is lost, row 23 becomes blank and 'Y' stays.
    bios::scroll_up(m, 1, 0x1F, 0, 0, 23, 39);
    EXPECT_EQ("BCDEFGHIJKLMNOPQRSTUVWX Y", column_letters(m, 0));
    EXPECT_EQ("BCDEFGHIJKLMNOPQRSTUVWX Y", column_letters(m, 39));
    EXPECT_EQ(0x1F, text_attr(m, 40, 23, 20));
    EXPECT_EQ(0x07, text_attr(m, 40, 24, 20));
}

TEST(Scroll, DownMovesRowsOfTheWindowAndLeavesRow24) {
    Machine m(nullptr);
    bios::set_video_mode(m, 1);
    fill_rows(m);
    bios::scroll_down(m, 1, 0x1F, 0, 0, 23, 39);
    // Here the last row of the window drops out: 'X' is overwritten by 'W', and 'Y' below the
    // window is not touched.
    EXPECT_EQ(" ABCDEFGHIJKLMNOPQRSTUVWY", column_letters(m, 17));
    EXPECT_EQ(0x1F, text_attr(m, 40, 0, 17));
}

TEST(Scroll, PartWindowsManyLinesAndClearing) {
    Machine m(nullptr);
    bios::set_video_mode(m, 1);
    fill_rows(m);
    // The window is rows 2-10 and columns 5-8. Rows 5-10 (F to K) move up to 2-7, rows 8-10 are
    // blanked, and C, D and E are lost. Columns 4 and 9, just outside, must keep every letter.
    bios::scroll_up(m, 3, 0x20, 2, 5, 10, 8);
    EXPECT_EQ("ABFGHIJK   LMNOPQRSTUVWXY", column_letters(m, 5));
    EXPECT_EQ("ABFGHIJK   LMNOPQRSTUVWXY", column_letters(m, 8));
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXY", column_letters(m, 4));
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXY", column_letters(m, 9));
    // Both 200s are cut to the last row and column, so rows 20-24 are cleared and the call writes
    // nothing beyond them.
    bios::scroll_down(m, 0, 0x30, 20, 0, 200, 200);  // 0 lines: clear; the window is cut to the screen
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRST     ", column_letters(m, 39));
    EXPECT_EQ(0x30, text_attr(m, 40, 24, 39));
    bios::scroll_up(m, 30, 0x40, 0, 0, 1, 39);  // more lines than the window: clear
    EXPECT_EQ("  CDEFGHIJKLMNOPQRST     ", column_letters(m, 39));
}

TEST(Scroll, EightyColumnRowsMoveWhole) {
    Machine m(nullptr);
    bios::set_video_mode(m, 3);
    bios::set_cursor_position(m, 0, 1, 0);
    bios::write_char_attr(m, 'Z', 0, 0x17, 80);
    bios::scroll_up(m, 1, 0x07, 0, 0, 24, 79);
    // Column 79 is checked because a move sized for 40 columns would leave the right half of the
    // row behind.
    EXPECT_EQ('Z', text_char(m, 80, 0, 79));
    EXPECT_EQ(' ', text_char(m, 80, 1, 79));
    EXPECT_EQ(' ', text_char(m, 80, 24, 0));
}

TEST(Scroll, GraphicsMovesCellBlocksAndFillsWithThePixelValue) {
    Machine m(nullptr);
    bios::set_video_mode(m, 4);
    auto screen = memory::screen(m);
    screen[graphics_offset(0, 8 + 7)] = 0x40;  // pixel (0, 15) colour 1: row 1 of the grid
    // The window is counted in character cells, so one line of scroll is eight pixel lines: the
    // pixel at y = 15 lands at y = 7, still in an odd line's bank. The fill argument is a pixel
    // value here, not an attribute.
    bios::scroll_up(m, 1, 0x02, 0, 0, 1, 39);
    EXPECT_EQ(1, pixel(m, 0, 7));
    for (unsigned y = 8; y < 16; ++y) EXPECT_EQ(2, pixel(m, 0, y));
    EXPECT_EQ(0, pixel(m, 0, 16)) << "below the window";
}

TEST(ColourPalette, SetsTheColourSelectRegister) {
    Machine m(nullptr);
    bios::set_video_mode(m, 4);
    // Function 0 replaces the low five bits and keeps bit 5: from the mode's 30h, bit 5 (20h)
    // stays and 01h is added, giving 21h.
    bios::set_colour_palette(m, 0, 0x01);
    EXPECT_EQ(0x21, m.cga.colour_select) << "background 1, not intensified, palette 1";
    // Function 1 changes bit 5 alone, so the background set above survives.
    bios::set_colour_palette(m, 1, 0);
    EXPECT_EQ(0x01, m.cga.colour_select);
    // All five bits are taken: background 14 plus the intensity bit, with palette 0 still
    // selected.
    bios::set_colour_palette(m, 0, 0x1E);
    EXPECT_EQ(0x1E, m.cga.colour_select);
    bios::set_colour_palette(m, 1, 0x03);  // only bit 0 counts
    EXPECT_EQ(0x3E, m.cga.colour_select);
    // Function numbers other than 0 and 1 must leave the register as it is.
    bios::set_colour_palette(m, 2, 0x00);
    EXPECT_EQ(0x3E, m.cga.colour_select);
}

}  // namespace
}  // namespace pc::testing
