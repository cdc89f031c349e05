// SPDX-License-Identifier: GPL-3.0-or-later
// Each language's big font against the layout of its 16-by-24 cell: where
// capitals, bodies, descenders and marks stand, the columns and lines kept
// empty so letters never touch, and that look-alike letters differ.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "glyph_view.h"

namespace kibo::test {
namespace {

constexpr int PARAGRAPH_MARK = 0x7F;
// The Spanish font's not signs, drawn out to the cell's right and bottom edges.
constexpr int REVERSED_NOT_SIGN = 0xA9, NOT_SIGN = 0xAA;

class BigFont : public ::testing::TestWithParam<BigFontView> {
protected:
    const BigFontView& font = GetParam();

    // Columns 14 and 15 and lines 22 and 23 belong to the glyphs drawn out to
    // the cell's edges, and to no letter.
    bool reaches_edges(int code) const {
        return code == PARAGRAPH_MARK || (font.last >= NOT_SIGN && (code == REVERSED_NOT_SIGN || code == NOT_SIGN));
    }
};

TEST_P(BigFont, SpaceIsEmptyAndEveryOtherGlyphHasPixels) {
    EXPECT_TRUE(font.extent(0x20).empty()) << font.art(0x20);
    for (int code = 0x21; code <= font.last; ++code)
        EXPECT_FALSE(font.extent(code).empty()) << glyph_name(code) << " is empty";
}

TEST_P(BigFont, LettersNeverReachTheCellsRightColumnsNorItsLastTwoLines) {
    for (int code = 0x20; code <= font.last; ++code) {
        if (reaches_edges(code)) continue;
        Extent e = font.extent(code);
        if (e.empty()) continue;
        EXPECT_LE(e.right, 13) << glyph_name(code) << "\n" << font.art(code);
        EXPECT_LE(e.bottom, 21) << glyph_name(code) << "\n" << font.art(code);
    }
}

TEST_P(BigFont, CapitalsAndDigitsFillScanLinesZeroToFifteen) {
    std::string tall = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (char c : tall) {
        Extent e = font.extent(c);
        EXPECT_EQ(0, e.top) << glyph_name(c) << "\n" << font.art(c);
        EXPECT_EQ(15, e.bottom) << glyph_name(c) << "\n" << font.art(c);
    }
}

TEST_P(BigFont, LowerCaseBodiesStartAtLineFourOrFiveAndStandOnLineFifteen) {
    std::string no_ascender = "acegmnopqrsuvwxyz";
    for (char c : no_ascender) {
        Extent e = font.extent(c);
        EXPECT_TRUE(e.top == 4 || e.top == 5) << glyph_name(c) << " starts at " << e.top << "\n" << font.art(c);
    }
    std::string ascender = "bdfhklt";
    for (char c : ascender) EXPECT_LT(font.extent(c).top, 4) << glyph_name(c) << "\n" << font.art(c);
    for (char c = 'a'; c <= 'z'; ++c) {
        bool descends = std::strchr("gjpqy", c) != nullptr;
        EXPECT_EQ(descends ? 21 : 15, font.extent(c).bottom) << glyph_name(c) << "\n" << font.art(c);
    }
}

TEST_P(BigFont, MarksStandWhereTheLineNeedsThem) {
    struct Band { char code; int top, bottom; };
    // '-' and '_' fill their lines exactly; ',' and ';' end at 17.
    for (Band b : {Band{'-', 6, 8}, Band{'_', 13, 15}}) {
        Extent e = font.extent(b.code);
        EXPECT_EQ(b.top, e.top) << glyph_name(b.code) << "\n" << font.art(b.code);
        EXPECT_EQ(b.bottom, e.bottom) << glyph_name(b.code) << "\n" << font.art(b.code);
    }
    for (char c : {',', ';'}) EXPECT_EQ(17, font.extent(c).bottom) << glyph_name(c) << "\n" << font.art(c);
    for (char c : {'.', ':', '!', '?'}) EXPECT_EQ(15, font.extent(c).bottom) << glyph_name(c);
}

TEST_P(BigFont, ParagraphMarkIsASmallLeftPointingTriangleAtTheRightEdge) {
    Extent e = font.extent(PARAGRAPH_MARK);
    EXPECT_EQ(13, e.left);
    EXPECT_EQ(15, e.right);
    EXPECT_EQ(9, e.top);
    EXPECT_EQ(13, e.bottom);
    // Each line is a run ending at column 15, widest in the middle: the
    // point is on the left, at line 11.
    const int widths[] = {1, 2, 3, 2, 1};
    for (int y = 9; y <= 13; ++y)
        for (int x = 13; x <= 15; ++x)
            EXPECT_EQ(x >= 16 - widths[y - 9], font.pixel(PARAGRAPH_MARK, x, y))
                << "x " << x << " y " << y << "\n" << font.art(PARAGRAPH_MARK);
}

TEST_P(BigFont, NoTwoGlyphsAreAlike) {
    for (int a = 0x20; a <= font.last; ++a)
        for (int b = a + 1; b <= font.last; ++b)
            EXPECT_NE(0, font.difference(a, b)) << glyph_name(a) << " and " << glyph_name(b);
}

TEST_P(BigFont, LookAlikesDifferClearly) {
    // A child tells these apart at a glance only if they differ by more than
    // a stray pixel or two.
    const char* pairs[] = {"O0", "OQ", "OD", "0D", "Il", "I1", "l1", "l|", "I|", "1|", "oO", "0o", "5S", "2Z", "8B", "uv", "ij", "cC", "ao", "ad"};
    for (const char* p : pairs)
        EXPECT_GE(font.difference(p[0], p[1]), 16) << p << "\n" << font.art(p[0]) << "\n" << font.art(p[1]);
}

TEST_P(BigFont, StoredFormIsOneBitAPixelLeftmostInTheTopBit) {
    // The underscore spans columns 0 to 13: two bytes FFh FCh on each of its lines.
    const uint8_t* underscore = font.stored + ('_' - 0x20) * 48;
    for (int y = 13; y <= 15; ++y) {
        EXPECT_EQ(0xFF, underscore[y * 2]);
        EXPECT_EQ(0xFC, underscore[y * 2 + 1]);
    }
    // The paragraph mark's point (column 13 of line 11) is in the second byte.
    const uint8_t* mark = font.stored + (PARAGRAPH_MARK - 0x20) * 48;
    EXPECT_EQ(0x00, mark[11 * 2]);
    EXPECT_EQ(0x07, mark[11 * 2 + 1]);
}

INSTANTIATE_TEST_SUITE_P(Languages, BigFont, ::testing::Values(ENGLISH_FONT, SPANISH_FONT),
                         [](const ::testing::TestParamInfo<BigFontView>& param) { return std::string(param.param.language); });

}  // namespace
}  // namespace kibo::test
