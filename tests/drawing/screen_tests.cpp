// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing primitives against the screen memory they write.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "state/language.h"
#include "pc/bios/video.h"
#include "pc/cga/render.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "drawing/pictures.h"
#include "drawing/screen.h"
#include "state/data_area.h"

namespace kibo {
namespace {

// Draws into the memory of an emulated CGA machine and reads the result back, as two-bit pixels in
// graphics mode or as character and attribute bytes in text mode. SetUp chooses mode 4 and expands
// the big font, after which cell_shows_glyph can compare a screen cell with the font in the data
// area, pixel by pixel. Tests of little letters switch to mode 1 and set letter_size along with
// it. The font expansion test builds its own machine, because it needs the font before it is
// expanded.
class ScreenTest : public ::testing::Test {
protected:
    pc::Machine m{nullptr};
    std::unique_ptr<DataArea> d = std::make_unique<DataArea>(m);

    void SetUp() override {
        pc::bios::set_video_mode(m, 4);
        expand_big_font(*d);
    }
    uint8_t pixel(int x, int y) const {
        // Even scan lines lie in the first 8192 bytes and odd ones in the second, 80 bytes a line
        // and four pixels a byte, the leftmost in the top bits. Pixel (304, 25) is in byte 8192 +
        // 12 * 80 + 76 = 9228.
        const uint8_t byte = pc::memory::screen(m)[size_t((y % 2) * 8192 + (y / 2) * 80 + x / 4)];
        return uint8_t((byte >> (6 - 2 * (x % 4))) & 3);
    }
    // The big font's pixel of glyph `code` at (x, y) of its cell.
    uint8_t glyph_pixel(uint8_t code, int x, int y) const {
        // An expanded glyph takes 24 rows of 4 bytes, 96 in all, and the font starts at 20h: 'A'
        // (41h) begins at 33 * 96 = 3168. The code must have a glyph, as the index is not checked
        // here.
        const uint8_t byte = d->screen.big_font[size_t((code - 0x20) * 96 + y * 4 + x / 4)];
        return uint8_t((byte >> (6 - 2 * (x % 4))) & 3);
    }
    bool cell_shows_glyph(int cell_x, int cell_y, uint8_t code) const {
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x)
                if (pixel(cell_x + x, cell_y + y) != glyph_pixel(code, x, y)) return false;
        return true;
    }
};

TEST_F(ScreenTest, BigParagraphEndDrawsTheMarkGlyphAndRightEdgeWrapsToTheNextLine) {
    d->screen.draw_pos = {960, 76};
    draw_char(*d, 0x0D);
    EXPECT_TRUE(cell_shows_glyph(304, 24, 0x7F));
    EXPECT_EQ((DrawPos{1920, 0}), d->screen.draw_pos);
}

TEST_F(ScreenTest, BigLetterOverwritesTheWholeCell) {
    auto screen = pc::memory::screen(m);
    // On a screen full of ink, a draw that only added ink and left the glyph's blank pixels alone
    // would fail.
    std::fill(screen.begin(), screen.end(), uint8_t(0xFF));
    d->screen.draw_pos = {0, 8};
    draw_char(*d, 'A');
    EXPECT_TRUE(cell_shows_glyph(32, 0, 'A'));
    EXPECT_EQ(3, pixel(31, 0));  // the neighbour cell is untouched
    EXPECT_EQ(3, pixel(48, 23));
}

// Below 20h, and after the font's last glyph (7Fh in English, ADh in Spanish).
TEST_F(ScreenTest, CodesWithoutAGlyphDrawABlankCell) {
    // The English font has 96 glyphs, 20h to 7Fh, so this is 80h there.
    const uint8_t after_the_font = uint8_t(0x20 + TEXTS.rules.big_font_glyphs);
    for (uint8_t code : {uint8_t(0x01), uint8_t(0x1F), after_the_font, uint8_t(0xFF)}) {
        d->screen.draw_pos = {0, 0};
        draw_char(*d, code);
        EXPECT_TRUE(cell_shows_glyph(0, 0, 0x20)) << int(code);
    }
}

TEST_F(ScreenTest, LittleLettersWriteCharactersAndKeepAttributes) {
    pc::bios::set_video_mode(m, 1);
    d->screen.letter_size = LetterSize::LITTLE;
    auto screen = pc::memory::screen(m);
    // An attribute set beforehand shows whether draw_char writes the character byte alone. Offset
    // 80 + 78 is row 1, column 39, the last cell of a 40-column row.
    screen[80 + 78 + 1] = 0x4F;
    d->screen.draw_pos = {80, 78};
    draw_char(*d, 0x0D);
    EXPECT_EQ(0x11, screen[80 + 78]);
    EXPECT_EQ(0x4F, screen[80 + 78 + 1]);
    EXPECT_EQ((DrawPos{160, 0}), d->screen.draw_pos);
}

TEST_F(ScreenTest, BlockCursorSaveDrawEraseRestoresEveryPixel) {
    auto screen = pc::memory::screen(m);
    // 37 is odd, so any 256 bytes in a row hold different values, and a background put back a few
    // bytes off would be noticed.
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint8_t(i * 37 + 11);
    const std::vector<uint8_t> before(screen.begin(), screen.end());
    d->screen.draw_pos = {960, 40};
    // The save has to come before the cursor is drawn, or the erase would restore the bar itself.
    save_block_background(*d);
    draw_block_cursor(*d);
    // The bar: pixels 160..175 on scan lines 40..42, all value 2.
    for (int y = 40; y <= 42; ++y)
        for (int x = 160; x < 176; ++x) EXPECT_EQ(2, pixel(x, y)) << x << "," << y;
    EXPECT_NE(before, std::vector<uint8_t>(screen.begin(), screen.end()));
    erase_block_cursor(*d);
    EXPECT_EQ(before, std::vector<uint8_t>(screen.begin(), screen.end()));
}

TEST_F(ScreenTest, BigTextDrawsUnderscoreGlyphWrapsAndKeepsTheDrawPos) {
    d->screen.draw_pos = {1234, 6};
    draw_big_text(*d, pstring("A_"), {0, 36});
    EXPECT_TRUE(cell_shows_glyph(288, 0, 'A'));
    EXPECT_TRUE(cell_shows_glyph(304, 0, '_'));
    EXPECT_EQ((DrawPos{1234, 6}), d->screen.draw_pos);
    draw_big_text(*d, pstring("XYZ"), {0, 36});
    EXPECT_TRUE(cell_shows_glyph(0, 24, 'Z'));
}

TEST_F(ScreenTest, TextShowsUnderscoreAsABlank) {
    draw_text(*d, pstring("MY_CAT"), {2, 3});
    for (int y = 16; y < 24; ++y)
        for (int x = 40; x < 48; ++x) EXPECT_EQ(0, pixel(x, y));
    bool letter_pixels = false;
    for (int y = 16; y < 24; ++y)
        for (int x = 24; x < 40; ++x) letter_pixels |= pixel(x, y) == 3;
    // Ink is expected only if the character set has a shape for 'M', so the test also holds with
    // an empty table.
    const bool m_has_pixels = pc::cga::CHARACTER_SET['M'] != std::array<uint8_t, 8>{};
    EXPECT_EQ(letter_pixels, m_has_pixels);
}

TEST_F(ScreenTest, ClearScreenZeroesAllSixteenKilobytes) {
    auto screen = pc::memory::screen(m);
    std::fill(screen.begin(), screen.end(), uint8_t(0x5A));
    clear_screen(*d);
    for (uint8_t b : screen) ASSERT_EQ(0, b);
}

struct SchemeCase {
    uint8_t scheme;
    uint8_t graphics_select;  // background in bits 0-3, palette in bit 5
    // Background in the high four bits, letter colour in the low four: 1Fh is white on blue. The
    // border equals the background in these cases.
    uint8_t attribute;
    uint8_t border;
};

TEST_F(ScreenTest, ColourSchemesInBothModes) {
    for (const SchemeCase c : {SchemeCase{0, 0x21, 0x1F, 1}, SchemeCase{1, 0x00, 0x0E, 0},
                               SchemeCase{2, 0x24, 0x4F, 4}, SchemeCase{3, 0x20, 0x0F, 0}}) {
        pc::bios::set_video_mode(m, 4);
        d->screen.letter_size = LetterSize::BIG;
        d->screen.colour_scheme = c.scheme;
        apply_colour_scheme(*d);
        EXPECT_EQ(c.graphics_select, m.cga.colour_select & 0x3F) << int(c.scheme);

        pc::bios::set_video_mode(m, 1);
        d->screen.letter_size = LetterSize::LITTLE;
        auto screen = pc::memory::screen(m);
        // Changing letters reveal a scheme that disturbs the characters while it repaints the 1000
        // attributes.
        for (size_t cell = 0; cell < 1000; ++cell) screen[cell * 2] = uint8_t('A' + cell % 26);
        apply_colour_scheme(*d);
        for (size_t cell = 0; cell < 1000; ++cell) {
            ASSERT_EQ(uint8_t('A' + cell % 26), screen[cell * 2]);
            ASSERT_EQ(c.attribute, screen[cell * 2 + 1]);
        }
        EXPECT_EQ(c.border, m.cga.colour_select & 0x0F) << int(c.scheme);
    }
}

TEST(FontExpansion, SpreadsInPlaceToTwoBitPixels) {
    pc::Machine m{nullptr};
    auto d = std::make_unique<DataArea>(m);
    const uint32_t stored = TEXTS.rules.big_font_glyphs * 48u;
    uint8_t* area = d->screen.big_font.data();
    // The packed font sits in the upper half of the area its expansion fills, so the source is
    // copied out before it is overwritten. A packed glyph has 48 bytes and an expanded one 96.
    std::vector<uint8_t> source(area + stored, area + 2 * stored);
    source[48] = 0x80;  // glyph 21h, row 0: only the leftmost pixel
    source[49] = 0x00;
    source[50] = 0x01;  // row 1: only the rightmost pixel
    source[51] = 0x00;
    std::copy(source.begin(), source.end(), area + stored);
    expand_big_font(*d);
    // Each source bit becomes two: 80h turns into C0h 00h, and 01h into 00h 03h. Packed byte 48
    // lands at byte 96, byte 50 at byte 100.
    EXPECT_EQ((std::vector<uint8_t>{0xC0, 0, 0, 0, 0, 0x03, 0, 0}), std::vector<uint8_t>(area + 96, area + 104));
    for (uint32_t k = 0; k < stored; ++k) {
        for (uint32_t half = 0; half < 2; ++half) {
            const uint8_t byte = area[2 * k + half];
            const uint8_t bits = uint8_t(source[k] >> (half == 0 ? 4 : 0));
            for (int p = 0; p < 4; ++p) {
                const bool set = bits & (8 >> p);
                ASSERT_EQ(set ? 3 : 0, (byte >> (6 - 2 * p)) & 3) << k;
            }
        }
    }
    for (int i = 0; i < 96; ++i) EXPECT_EQ(0, area[i]) << "glyph 20h is blank";
}

TEST_F(ScreenTest, PictureFillsItsRectangleAndReplacesWhatWasThere) {
    // A 24x32 picture (3 units wide, 16 pairs high) of value 3 everywhere.
    std::array<uint8_t, 2 + 4 * 3 * 16> full{};
    // The header gives 3 units of 8 pixels and 16 pairs of scan lines. A unit takes 2 bytes a
    // line, so 4 a pair, which makes 4 * 3 * 16 = 192 bytes of pixels.
    full[0] = 3;
    full[1] = 16;
    std::fill(full.begin() + 2, full.end(), uint8_t(0xFF));
    std::array<uint8_t, 2 + 4 * 3 * 16> empty = full;
    std::fill(empty.begin() + 2, empty.end(), uint8_t(0));
    draw_picture(*d, full.data(), {3, 14});
    // Row 3 and column 14 put the corner at (112, 24). The loops go 4 pixels beyond the picture on
    // each side to catch spilling.
    for (int y = 20; y < 60; ++y)
        for (int x = 108; x < 140; ++x) {
            const bool inside = x >= 112 && x <= 135 && y >= 24 && y <= 55;
            ASSERT_EQ(inside ? 3 : 0, pixel(x, y)) << x << "," << y;
        }
    draw_picture(*d, empty.data(), {3, 14});
    for (int y = 24; y <= 55; ++y)
        for (int x = 112; x <= 135; ++x) ASSERT_EQ(0, pixel(x, y));
}

}  // namespace
}  // namespace kibo
