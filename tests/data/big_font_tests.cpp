// The English big font against the layout of its 16-by-24 cell: where
// capitals, bodies, descenders and marks stand, the columns and lines kept
// empty so letters never touch, and that look-alike letters differ.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "glyph_view.h"

namespace kibo::test {
namespace {

constexpr int PARAGRAPH_MARK = 0x7F;

std::string name(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "%02Xh '%c'", code, code >= 0x21 && code < 0x7F ? code : ' ');
    return text;
}

TEST(BigFont, SpaceIsEmptyAndEveryPrintableGlyphHasPixels) {
    EXPECT_TRUE(big_extent(0x20).empty()) << big_art(0x20);
    for (int code = 0x21; code <= 0x7E; ++code)
        EXPECT_FALSE(big_extent(code).empty()) << name(code) << " is empty";
}

TEST(BigFont, LettersNeverReachTheCellsRightColumnsNorItsLastTwoLines) {
    for (int code = 0x20; code <= 0x7E; ++code) {
        Extent e = big_extent(code);
        if (e.empty()) continue;
        EXPECT_LE(e.right, 13) << name(code) << "\n" << big_art(code);
        EXPECT_LE(e.bottom, 21) << name(code) << "\n" << big_art(code);
    }
}

TEST(BigFont, CapitalsAndDigitsFillScanLinesZeroToFifteen) {
    std::string tall = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (char c : tall) {
        Extent e = big_extent(c);
        EXPECT_EQ(0, e.top) << name(c) << "\n" << big_art(c);
        EXPECT_EQ(15, e.bottom) << name(c) << "\n" << big_art(c);
    }
}

TEST(BigFont, LowerCaseBodiesStartAtLineFourOrFiveAndStandOnLineFifteen) {
    std::string no_ascender = "acegmnopqrsuvwxyz";
    for (char c : no_ascender) {
        Extent e = big_extent(c);
        EXPECT_TRUE(e.top == 4 || e.top == 5) << name(c) << " starts at " << e.top << "\n" << big_art(c);
    }
    std::string ascender = "bdfhklt";
    for (char c : ascender) EXPECT_LT(big_extent(c).top, 4) << name(c) << "\n" << big_art(c);
    for (char c = 'a'; c <= 'z'; ++c) {
        bool descends = std::strchr("gjpqy", c) != nullptr;
        EXPECT_EQ(descends ? 21 : 15, big_extent(c).bottom) << name(c) << "\n" << big_art(c);
    }
}

TEST(BigFont, MarksStandWhereTheLineNeedsThem) {
    struct Band { char code; int top, bottom; };
    // '-' and '_' fill their lines exactly; ',' and ';' end at 17.
    for (Band b : {Band{'-', 6, 8}, Band{'_', 13, 15}}) {
        Extent e = big_extent(b.code);
        EXPECT_EQ(b.top, e.top) << name(b.code) << "\n" << big_art(b.code);
        EXPECT_EQ(b.bottom, e.bottom) << name(b.code) << "\n" << big_art(b.code);
    }
    for (char c : {',', ';'}) EXPECT_EQ(17, big_extent(c).bottom) << name(c) << "\n" << big_art(c);
    for (char c : {'.', ':', '!', '?'}) EXPECT_EQ(15, big_extent(c).bottom) << name(c);
}

TEST(BigFont, ParagraphMarkIsASmallLeftPointingTriangleAtTheRightEdge) {
    Extent e = big_extent(PARAGRAPH_MARK);
    EXPECT_EQ(13, e.left);
    EXPECT_EQ(15, e.right);
    EXPECT_EQ(9, e.top);
    EXPECT_EQ(13, e.bottom);
    // Each line is a run ending at column 15, widest in the middle: the
    // point is on the left, at line 11.
    const int widths[] = {1, 2, 3, 2, 1};
    for (int y = 9; y <= 13; ++y)
        for (int x = 13; x <= 15; ++x)
            EXPECT_EQ(x >= 16 - widths[y - 9], big_pixel(PARAGRAPH_MARK, x, y))
                << "x " << x << " y " << y << "\n" << big_art(PARAGRAPH_MARK);
}

TEST(BigFont, NoTwoGlyphsAreAlike) {
    for (int a = 0x20; a <= 0x7F; ++a)
        for (int b = a + 1; b <= 0x7F; ++b)
            EXPECT_NE(0, big_difference(a, b)) << name(a) << " and " << name(b);
}

TEST(BigFont, LookAlikesDifferClearly) {
    // A child tells these apart at a glance only if they differ by more than
    // a stray pixel or two.
    const char* pairs[] = {"O0", "OQ", "OD", "0D", "Il", "I1", "l1", "l|", "I|", "1|", "oO", "0o", "5S", "2Z", "8B", "uv", "ij", "cC", "ao", "ad"};
    for (const char* p : pairs)
        EXPECT_GE(big_difference(p[0], p[1]), 16) << p << "\n" << big_art(p[0]) << "\n" << big_art(p[1]);
}

TEST(BigFont, StoredFormIsOneBitAPixelLeftmostInTheTopBit) {
    // The underscore spans columns 0 to 13: two bytes FFh FCh on each of its lines.
    const uint8_t* underscore = STORED_BIG_FONT_EN + ('_' - 0x20) * 48;
    for (int y = 13; y <= 15; ++y) {
        EXPECT_EQ(0xFF, underscore[y * 2]);
        EXPECT_EQ(0xFC, underscore[y * 2 + 1]);
    }
    // The paragraph mark's point (column 13 of line 11) is in the second byte.
    const uint8_t* mark = STORED_BIG_FONT_EN + (PARAGRAPH_MARK - 0x20) * 48;
    EXPECT_EQ(0x00, mark[11 * 2]);
    EXPECT_EQ(0x07, mark[11 * 2 + 1]);
}

}  // namespace
}  // namespace kibo::test
