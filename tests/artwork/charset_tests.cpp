// SPDX-License-Identifier: GPL-3.0-or-later
// The display's 8x8 character set: blanks where code page 437 has them, the
// paragraph triangle, letters that look like letters, and line drawing that
// joins where its arms say.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/cga/render.h"

namespace {

using pc::cga::CHARACTER_SET;

// Row y (0 at the top) of a character's eight, its leftmost dot the high bit.
uint8_t row(uint8_t code, int y) { return CHARACTER_SET[code][static_cast<size_t>(y)]; }

bool lit(uint8_t code, int x, int y) { return (row(code, y) & (0x80 >> x)) != 0; }

int count_row(uint8_t code, int y) {
    int n = 0;
    for (int x = 0; x < 8; ++x) n += lit(code, x, y);
    return n;
}

int count_column(uint8_t code, int x) {
    int n = 0;
    for (int y = 0; y < 8; ++y) n += lit(code, x, y);
    return n;
}

std::string art(uint8_t code) {
    std::string text;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) text += lit(code, x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

bool blank(uint8_t code) { return CHARACTER_SET[code] == std::array<uint8_t, 8>{}; }

TEST(CharacterSet, OnlyTheThreeBlanksAreBlankAndNoTwoOthersAreAlike) {
    for (int code = 0; code < 256; ++code) {
        bool expected_blank = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(expected_blank, blank(static_cast<uint8_t>(code))) << std::hex << code;
    }
    for (size_t a = 1; a < 255; ++a)
        for (size_t b = a + 1; b < 255; ++b)
            if (a != 0x20 && b != 0x20) {
                EXPECT_NE(CHARACTER_SET[a], CHARACTER_SET[b]) << std::hex << a << " and " << b;
            }
}

TEST(CharacterSet, ElevenHexIsATrianglePointingLeft) {
    // Columns grow taller from the point at the left to the base at the right.
    int previous = 0, first = -1;
    for (int x = 0; x < 8; ++x) {
        int height = count_column(0x11, x);
        if (height == 0) continue;
        if (first < 0) first = x;
        EXPECT_GE(height, previous) << "column " << x << "\n" << art(0x11);
        previous = height;
    }
    EXPECT_LE(count_column(0x11, first), 2) << art(0x11);
    EXPECT_GE(previous, 6) << art(0x11);
    // And 10h is the same triangle pointing right.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(count_row(0x10, y), count_row(0x11, y)) << "row " << y;
}

TEST(CharacterSet, LettersLookLikeTheirLetters) {
    // 'A': a point at the top, a crossbar, two legs apart at the bottom.
    EXPECT_LE(count_row('A', 0), 3) << art('A');
    EXPECT_GE(count_row('A', 3), 6) << art('A');
    EXPECT_TRUE(lit('A', 0, 6) && lit('A', 6, 6) && !lit('A', 3, 6)) << art('A');
    // 'I' and 'l' are a stroke down the middle; '_' lies on the bottom line,
    // '-' across the middle.
    for (uint8_t c : {uint8_t('I'), uint8_t('l')}) EXPECT_GE(count_column(c, 3) + count_column(c, 4), 12) << art(c);
    EXPECT_EQ(8, count_row('_', 7)) << art('_');
    EXPECT_EQ(0, count_row('-', 0) + count_row('-', 7)) << art('-');
    // The blocks: full, lower half, upper half, left half, right half.
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(8, count_row(0xDB, y));
        EXPECT_EQ(y >= 4 ? 8 : 0, count_row(0xDC, y));
        EXPECT_EQ(y < 4 ? 8 : 0, count_row(0xDF, y));
        EXPECT_EQ(0xF0, row(0xDD, y));
        EXPECT_EQ(0x0F, row(0xDE, y));
    }
    // The shades grow darker from B0h to B2h.
    auto ink = [](uint8_t c) { int n = 0; for (int y = 0; y < 8; ++y) n += count_row(c, y); return n; };
    EXPECT_LT(ink(0xB0), ink(0xB1));
    EXPECT_LT(ink(0xB1), ink(0xB2));
}

TEST(CharacterSet, SignsTheConsoleFontLackedAreDrawn) {
    for (uint8_t code : {uint8_t(0x9E), uint8_t(0xA9), uint8_t(0xEC), uint8_t(0xEF), uint8_t(0xF0)})
        EXPECT_FALSE(blank(code)) << std::hex << int(code);
    // A9h is the reversed not sign: a bar with its hook down at the left.
    EXPECT_TRUE(lit(0xA9, 0, 4) && !lit(0xA9, 6, 4)) << art(0xA9);
    EXPECT_TRUE(lit(0xAA, 6, 4) && !lit(0xAA, 0, 4)) << art(0xAA);
}

// Line drawing B3h-DAh: each arm reaches its edge of the cell, single or
// double, and no arm is drawn where there is none, so boxes join up.
struct Box { uint8_t code; const char* arms; };  // up, down, left, right: 0, 1 or 2 lines

int lines_at_top(uint8_t c) { int n = 0; for (int x = 0; x < 8; ++x) n += lit(c, x, 0) && (x == 0 || !lit(c, x - 1, 0)); return n; }
int lines_at_bottom(uint8_t c) { int n = 0; for (int x = 0; x < 8; ++x) n += lit(c, x, 7) && (x == 0 || !lit(c, x - 1, 7)); return n; }
int lines_at_left(uint8_t c) { int n = 0; for (int y = 0; y < 8; ++y) n += lit(c, 0, y) && (y == 0 || !lit(c, 0, y - 1)); return n; }
int lines_at_right(uint8_t c) { int n = 0; for (int y = 0; y < 8; ++y) n += lit(c, 7, y) && (y == 0 || !lit(c, 7, y - 1)); return n; }

TEST(CharacterSet, LineDrawingArmsMeetTheEdgesTheyName) {
    const Box boxes[] = {
        {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"}, {0xB8, "0120"},
        {0xB9, "2220"}, {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"}, {0xBD, "2010"}, {0xBE, "1020"},
        {0xBF, "0110"}, {0xC0, "1001"}, {0xC1, "1011"}, {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"},
        {0xC5, "1111"}, {0xC6, "1102"}, {0xC7, "2201"}, {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"},
        {0xCB, "0222"}, {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"}, {0xCF, "1022"}, {0xD0, "2011"},
        {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"}, {0xD6, "0201"},
        {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(art(b.code));
        EXPECT_EQ(b.arms[0] - '0', lines_at_top(b.code)) << std::hex << int(b.code) << " up";
        EXPECT_EQ(b.arms[1] - '0', lines_at_bottom(b.code)) << std::hex << int(b.code) << " down";
        EXPECT_EQ(b.arms[2] - '0', lines_at_left(b.code)) << std::hex << int(b.code) << " left";
        EXPECT_EQ(b.arms[3] - '0', lines_at_right(b.code)) << std::hex << int(b.code) << " right";
    }
}

}  // namespace
