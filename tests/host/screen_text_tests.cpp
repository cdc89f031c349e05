// SPDX-License-Identifier: GPL-3.0-or-later
// The screen read back as text: big letters, the display's 8x8 characters and
// the text modes' cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "host/headless/screen_text.h"
#include "pc/bios/video.h"
#include "pc/machine.h"

namespace host::headless {
namespace {

// A small big font: every glyph blank but 'A' (a frame with a bar) and 'B'
// (the same frame with no bar), so a letter is told from a near miss.
std::vector<uint8_t> make_font() {
    // 96 glyphs for the codes 0x20 to 0x7F, 48 bytes each: 24 rows of two bytes. 'A' is 0x41, so
    // its glyph starts at 33 * 48 = 1584.
    std::vector<uint8_t> font(96 * 48, 0);
    for (uint8_t code : {uint8_t('A'), uint8_t('B')}) {
        uint8_t* g = &font[size_t(code - 0x20) * 48];
        for (int y = 2; y < 24; ++y) {
            // The frame keeps clear of rows 0 and 1 and of the outermost column on each side:
            // 0x7FFE is a full stroke, 0x4002 the two uprights. Row 12 is all that tells 'A' from
            // 'B'.
            const uint16_t row = (y == 2 || y == 23 || (code == 'A' && y == 12)) ? 0x7FFE : 0x4002;
            // High byte first, so the leftmost pixel is bit 7 of the first byte, the order
            // draw_big() reads.
            g[2 * y] = uint8_t(row >> 8);
            g[2 * y + 1] = uint8_t(row);
        }
    }
    return font;
}

CharacterPatterns make_patterns() {
    CharacterPatterns p{};
    p['X'] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    p[0x82] = {0x0C, 0x18, 0x3C, 0x66, 0x7E, 0x60, 0x3C, 0x00};  // é
    return p;
}

class ScreenTextTest : public ::testing::Test {
protected:
    pc::Machine m{nullptr};
    std::vector<uint8_t> font = make_font();
    CharacterPatterns patterns = make_patterns();
    // Holds a pointer into font, so font must be declared before it and must not be resized
    // afterwards.
    BigFontView view{font.data(), 96};

    void set_pixel(int x, int y, uint8_t value) {
        // Graphics memory is interleaved: even rows from 0, odd rows from 8192, 80 bytes a row and
        // four pixels a byte. Pixel (5, 3) is in byte 8192 + 80 + 1 = 8273, at shift 4.
        uint8_t& byte = m.cga.memory[size_t((y % 2) * 8192 + (y / 2) * 80 + x / 4)];
        const int shift = 6 - 2 * (x % 4);
        byte = uint8_t((byte & ~(3 << shift)) | (value << shift));
    }
    // Row and column count 8x8 cells, and a big letter covers three rows of two. Blank pixels are
    // written too, as 0, so whatever was there is erased.
    void draw_big(uint8_t code, int row, int column) {
        const uint8_t* g = &font[size_t(code - 0x20) * 48];
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool on = ((g[2 * y + x / 8] >> (7 - x % 8)) & 1) != 0;
                set_pixel(column * 8 + x, row * 8 + y, on ? 3 : 0);
            }
    }
    void draw_small(uint8_t code, int row, int column, uint8_t colour) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                set_pixel(column * 8 + x, row * 8 + y, ((patterns[code][size_t(y)] >> (7 - x)) & 1) ? colour : 0);
    }
    ScreenText read() { return read_screen(pc::display_snapshot(m), view, patterns); }
};

TEST_F(ScreenTextTest, GraphicsScreenReadsBigLettersSmallCharactersAndUnknownCells) {
    pc::bios::set_video_mode(m, 4);
    draw_big('A', 3, 4);
    // The bar is in colour 2 and replaces the bottom stroke of the frame, yet the letter must
    // still read as 'A'.
    for (int y = 21; y < 24; ++y)  // the cursor bar under it, over the letter's last rows
        for (int x = 0; x < 16; ++x) set_pixel(4 * 8 + x, 3 * 8 + y, 2);
    draw_big('B', 0, 37);
    draw_small('X', 10, 0, 3);
    draw_small(0x82, 10, 1, 1);
    set_pixel(8 * 20 + 3, 8 * 12 + 5, 3);          // a stray pixel
    draw_small('X', 12, 22, 3);
    // Row 1 of 'X' is 0x42, whose leftmost pixel is blank, so this adds a pixel of colour 1 to a
    // shape in colour 3.
    set_pixel(8 * 22, 8 * 12 + 1, 1);              // two colours in one cell

    const ScreenText s = read();
    EXPECT_EQ(4, s.mode);
    EXPECT_FALSE(s.text_mode);
    ASSERT_EQ(25u, s.lines.size());
    // A big letter is reported once, in its top left cell; the other five cells it covers read as
    // blanks.
    EXPECT_EQ(std::string(37, ' ') + "B  ", s.lines[0]);
    EXPECT_EQ(std::string(40, ' '), s.lines[1]);
    EXPECT_EQ("    A" + std::string(35, ' '), s.lines[3]);
    EXPECT_EQ(std::string(40, ' '), s.lines[4]);
    EXPECT_EQ(std::string(40, ' '), s.lines[5]);
    EXPECT_EQ("X\xC3\xA9" + std::string(38, ' '), s.lines[10]);  // é as UTF-8
    EXPECT_EQ(std::string(20, ' ') + "? ?" + std::string(17, ' '), s.lines[12]);
}

TEST_F(ScreenTextTest, AnExtraPixelOfTheLetterColourSpoilsTheBigLetter) {
    pc::bios::set_video_mode(m, 4);
    draw_big('A', 6, 10);
    // Same colour as the letter, unlike the cursor bar in the test above, so it counts as part of
    // the shape and no glyph matches.
    set_pixel(10 * 8, 6 * 8, 3);  // top-left corner, outside the glyph
    const ScreenText s = read();
    EXPECT_NE('A', s.lines[6][10]);
    EXPECT_EQ('?', s.lines[6][10]);  // its cells hold pieces of the frame
}

TEST_F(ScreenTextTest, TextModesReadCellsAndTheCursor) {
    pc::bios::set_video_mode(m, 1);
    auto put = [&](int row, int column, uint8_t code, int columns) {
        // A cell is a character byte and then an attribute byte; only the first is written. Row
        // 24, column 39 of 40 is cell 999, byte 1998.
        m.cga.memory[size_t((row * columns + column) * 2)] = code;
    };
    put(0, 0, 'H', 40);
    put(0, 1, 0x00, 40);
    put(0, 2, 0x82, 40);
    put(24, 39, 0x01, 40);
    pc::bios::set_cursor_position(m, 0, 5, 7);
    ScreenText s = read();
    EXPECT_TRUE(s.text_mode);
    EXPECT_EQ("H \xC3\xA9" + std::string(37, ' '), s.lines[0]);
    EXPECT_EQ(std::string(39, ' ') + "\xE2\x98\xBA", s.lines[24]);  // ☺
    const std::string text = format_screen(s);
    EXPECT_EQ(0u, text.find("mode 1 cursor 5 7\nH \xC3\xA9"));

    pc::bios::set_video_mode(m, 3);
    put(2, 79, 'Z', 80);
    s = read();
    EXPECT_EQ(3, s.mode);
    ASSERT_EQ(25u, s.lines.size());
    EXPECT_EQ(std::string(79, ' ') + "Z", s.lines[2]);
    // The cursor was left at 5 7 in mode 1, so setting the mode has to bring it home.
    EXPECT_EQ(0u, format_screen(s).find("mode 3 cursor 0 0\n"));
}

TEST_F(ScreenTextTest, FormatIsTheModeLineAndTwentyFiveLines) {
    pc::bios::set_video_mode(m, 4);
    const std::string text = format_screen(read());
    EXPECT_EQ(0u, text.find("mode 4\n"));
    // One mode line and 25 screen lines, the last one ended by a newline as well.
    EXPECT_EQ(26, std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ(std::string::npos, text.find("cursor"));
}

}  // namespace
}  // namespace host::headless
