// SPDX-License-Identifier: GPL-3.0-or-later
// Screen memory as the monitor shows it: colour indices through the colour
// select register in mode 4, attributes and the character set in text modes.
#include <gtest/gtest.h>

#include <initializer_list>

#include "pc/bios/video.h"
#include "pc/cga/render.h"
#include "pc/cga/screen_layout.h"
#include "pc/display.h"
#include "pc/hw/ports.h"
#include "pc/machine.h"
#include "pc/memory.h"

namespace pc::testing {
namespace {

// Prepares a Machine through BIOS calls, port writes or direct writes to screen memory, takes a
// display_snapshot and checks the IndexedImage that cga::render makes from it. Pixels are colour
// indices stored row after row, so in a 320-wide image (319, 199) is entry 199 * 320 + 319 =
// 63999, the last one; this helper does no range check. Each test sets the video mode first,
// because that call resets memory, colours and cursor and would wipe out earlier preparation.
uint8_t at(const cga::IndexedImage& image, int x, int y) { return image.pixels[size_t(y) * size_t(image.width) + size_t(x)]; }

// What a host gets: the screen as the monitor shows it, and a count that
// moves with every change of it and only then.
TEST(DisplaySnapshot, ShowsTheModeColoursCursorAndMemoryAndCountsChanges) {
    Machine m(nullptr);
    bios::set_video_mode(m, 1);
    bios::set_cursor_position(m, 0, 7, 12);
    bios::set_colour_palette(m, 0, 9);
    const DisplaySnapshot before = display_snapshot(m);
    EXPECT_EQ(1, before.mode);
    // Masked to the background bits, because the register also holds the palette bits that the
    // mode set.
    EXPECT_EQ(9, before.colour_select & 0x0F);
    EXPECT_EQ(0, before.page);
    EXPECT_EQ(7, before.cursor_row);
    EXPECT_EQ(12, before.cursor_column);
    // The snapshot points at the machine's own memory and holds no copy, so later writes show
    // through an older snapshot.
    EXPECT_EQ(m.cga.memory.data(), before.memory.data());
    EXPECT_EQ(before.changes, display_snapshot(m).changes) << "nothing changed";
    // Each entry changes the screen by another route: direct memory, a far-pointer write, a port,
    // the cursor, a BIOS character and the mode. The lambdas capture nothing, so they convert to
    // plain function pointers.
    for (auto change : std::initializer_list<void (*)(Machine&)>{
             [](Machine& mm) { memory::screen(mm)[0] = 'A'; },
             [](Machine& mm) { memory::write_byte(mm, FarPtr{memory::SCREEN_SEGMENT, 2}, 'B'); },
             [](Machine& mm) { ports::out(mm, ports::CGA_COLOUR_SELECT, 0x21); },
             [](Machine& mm) { bios::set_cursor_position(mm, 0, 1, 1); },
             [](Machine& mm) { bios::write_char(mm, 'C', 0, 3, 1); },
             [](Machine& mm) { bios::set_video_mode(mm, 4); }}) {
        // Read afresh for each entry, so every change must move the count by itself.
        const uint32_t count = display_snapshot(m).changes;
        change(m);
        EXPECT_NE(count, display_snapshot(m).changes);
    }
}

TEST(Palette, HoldsTheSixteenCgaColours) {
    EXPECT_EQ(0x00, cga::PALETTE[0].r);
    EXPECT_EQ(0xAA, cga::PALETTE[1].b);
    // Brown is the exception among the dark colours: its green is 55h, where the regular pattern
    // would give AAh, a dark yellow.
    const cga::Rgb brown = cga::PALETTE[6];
    EXPECT_EQ(0xAA, brown.r);
    EXPECT_EQ(0x55, brown.g);
    EXPECT_EQ(0x00, brown.b);
    const cga::Rgb yellow = cga::PALETTE[14];
    EXPECT_EQ(0xFF, yellow.r);
    EXPECT_EQ(0xFF, yellow.g);
    EXPECT_EQ(0x55, yellow.b);
    EXPECT_EQ(0x55, cga::PALETTE[8].r);
    EXPECT_EQ(0xFF, cga::PALETTE[15].b);
}

struct PaletteCase {
    uint8_t colour_select;
    uint8_t expected[4];  // colour index of pixel values 0-3
};

class GraphicsColours : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(GraphicsColours, PixelValuesGoThroughTheColourSelectRegister) {
    Machine m(nullptr);
    bios::set_video_mode(m, 4);
    // Must follow the mode call, which loads the register with the mode's own value.
    ports::out(m, 0x3D9, GetParam().colour_select);
    // 1Bh is 00 01 10 11 in binary, two bits a pixel with the leftmost pixel in the top bits.
    memory::screen(m)[0] = 0x1B;  // pixels 0, 1, 2, 3
    cga::IndexedImage image;
    cga::render(display_snapshot(m), image, false);
    ASSERT_EQ(320, image.width);
    ASSERT_EQ(200, image.height);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(GetParam().expected[v], at(image, v, 0)) << "pixel value " << v;
    EXPECT_EQ(GetParam().expected[0], image.border);
}

// Bits 0-3 give the colour of pixel value 0 and of the border, bit 5 picks 3, 5, 7 over 2, 4, 6,
// and bit 4 adds 8. So 30h gives 3 + 8 = 11, 13 and 15, and 2Fh gives background 15 with the plain
// 3, 5, 7.
INSTANTIATE_TEST_SUITE_P(Registers, GraphicsColours,
                         ::testing::Values(PaletteCase{0x30, {0, 11, 13, 15}},  // the mode's own
                                           PaletteCase{0x20, {0, 3, 5, 7}},
                                           PaletteCase{0x01, {1, 2, 4, 6}},
                                           PaletteCase{0x10, {0, 10, 12, 14}},
                                           PaletteCase{0x2F, {15, 3, 5, 7}}));

TEST(GraphicsRender, FollowsTheInterlacedBanks) {
    Machine m(nullptr);
    bios::set_video_mode(m, 4);
    memory::screen(m)[cga::layout::graphics_offset(319, 199)] = 0x03;
    // Pixel 4 is the first in its byte, so 80h gives it value 2, which is colour 13 under the
    // mode's palette.
    memory::screen(m)[cga::layout::graphics_offset(4, 1)] = 0x80;
    cga::IndexedImage image;
    cga::render(display_snapshot(m), image, false);
    EXPECT_EQ(15, at(image, 319, 199));
    EXPECT_EQ(13, at(image, 4, 1));
    EXPECT_EQ(0, at(image, 4, 0));
    EXPECT_EQ(0, at(image, 5, 1));
}

// Each pixel of a text cell: the pattern's bits in the foreground colour.
void expect_cell(const cga::IndexedImage& image, int row, int column, uint8_t code, uint8_t fg, uint8_t bg,
                 bool underline) {
    for (int line = 0; line < 8; ++line)
        for (int bit = 0; bit < 8; ++bit) {
            // The underline fills the two bottom lines of the cell over its full width, whatever
            // the pattern has there.
            const bool lit = (cga::CHARACTER_SET[code][size_t(line)] & (0x80 >> bit)) || (underline && line >= 6);
            // A failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_EQ(lit ? fg : bg, at(image, column * 8 + bit, row * 8 + line)) << line << "," << bit;
        }
}

TEST(TextRender, CellsShowTheCharacterInTheAttributesColours) {
    Machine m(nullptr);
    bios::set_video_mode(m, 1);
    bios::set_cursor_position(m, 0, 24, 39);
    // The high half of the attribute is the background and the low half the foreground: 1Eh is
    // colour 14 on colour 1.
    bios::write_char_attr(m, 'K', 0, 0x1E, 1);
    bios::set_cursor_position(m, 0, 3, 2);
    bios::write_char_attr(m, 0x01, 0, 0xC2, 1);  // bit 7: light red background, no blink
    // In a text mode this colours the border alone; cell (0, 0) below still has background 0.
    bios::set_colour_palette(m, 0, 0x04);
    cga::IndexedImage image;
    cga::render(display_snapshot(m), image, false);
    ASSERT_EQ(320, image.width);
    expect_cell(image, 24, 39, 'K', 0x0E, 0x01, false);
    expect_cell(image, 3, 2, 0x01, 0x02, 0x0C, false);
    expect_cell(image, 0, 0, ' ', 0x07, 0x00, false);
    EXPECT_EQ(4, image.border);
}

TEST(TextRender, CursorIsAnUnderlineInTheCellsForeground) {
    Machine m(nullptr);
    bios::set_video_mode(m, 3);
    bios::set_cursor_position(m, 0, 10, 79);
    bios::write_char_attr(m, 'g', 0, 0x4F, 1);
    cga::IndexedImage image;
    cga::render(display_snapshot(m), image, true);
    ASSERT_EQ(640, image.width);
    expect_cell(image, 10, 79, 'g', 0x0F, 0x04, true);
    // Drawn into the same image, so the underline from the first drawing must be painted over.
    cga::render(display_snapshot(m), image, false);
    expect_cell(image, 10, 79, 'g', 0x0F, 0x04, false);
}

TEST(TextRender, ACursorOffTheGridDrawsNothing) {
    Machine m(nullptr);
    bios::set_video_mode(m, 1);
    // Rows run from 0 to 24, so this is the first one below the screen. The rest is blank on
    // black, and any lit pixel would come from the cursor.
    bios::set_cursor_position(m, 0, 25, 0);
    cga::IndexedImage image;
    cga::render(display_snapshot(m), image, true);
    for (uint8_t p : image.pixels) ASSERT_EQ(0, p);
}

}  // namespace
}  // namespace pc::testing
