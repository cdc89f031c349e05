// SPDX-License-Identifier: GPL-3.0-or-later
// What the Spanish big font adds to the English one: the code page 437
// letters and signs from 80h to ADh, their marks, and that letters which
// differ only by a mark are still told apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyph_view.h"

namespace kibo::test {
namespace {

const BigFontView& es = SPANISH_FONT;
const BigFontView& en = ENGLISH_FONT;

constexpr int REVERSED_NOT_SIGN = 0xA9, NOT_SIGN = 0xAA;

// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> split;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) split.emplace_back();  // not a continuation byte
        split.back() += c;
    }
    return split;
}

// The font's code (code page 437) of a character given in UTF-8.
int code_of(const std::string& character) {
    if (character.size() == 1) return static_cast<unsigned char>(character[0]);
    for (int code = 0x80; code <= es.last; ++code)
        if (glyph_name(code).find("'" + character + "'") != std::string::npos) return code;
    ADD_FAILURE() << "no code for " << character;
    return 0x20;
}

bool lines_equal(int a, const BigFontView& font_b, int b, int from, int to) {
    for (int y = from; y <= to; ++y)
        for (int x = 0; x < BIG_WIDTH; ++x)
            if (es.pixel(a, x, y) != font_b.pixel(b, x, y)) return false;
    return true;
}

TEST(SpanishBigFont, CodesUpTo7FhAreTheEnglishGlyphs) {
    for (int code = 0x20; code <= en.last; ++code)
        EXPECT_TRUE(lines_equal(code, en, code, 0, BIG_HEIGHT - 1))
            << glyph_name(code) << "\nSpanish:\n" << es.art(code) << "English:\n" << en.art(code);
}

// An accented lower-case letter is the English letter, its body where the
// English one has it, with its mark on lines 0 to 2 and line 3 left empty
// between them; the accented i's lose the dot to their mark.
TEST(SpanishBigFont, AccentedLowerCaseLettersAreTheEnglishLetterWithAMarkAbove) {
    struct Accented { const char* letters; char base; };
    for (Accented a : {Accented{"áàâä", 'a'}, Accented{"éèêë", 'e'}, Accented{"íìîï", 'i'}, Accented{"óòôö", 'o'},
                       Accented{"úùûü", 'u'}, Accented{"ñ", 'n'}, Accented{"ÿ", 'y'}, Accented{"å", 'a'}}) {
        for (const std::string& letter : characters(a.letters)) {
            int code = code_of(letter);
            SCOPED_TRACE(glyph_name(code));
            EXPECT_TRUE(lines_equal(code, en, a.base, 4, BIG_HEIGHT - 1)) << es.art(code) << en.art(a.base);
            EXPECT_FALSE(es.line_empty(code, 0) && es.line_empty(code, 1) && es.line_empty(code, 2)) << es.art(code);
            EXPECT_TRUE(es.line_empty(code, 3)) << es.art(code);
        }
    }
}

// Accented capitals carry their mark on lines 0 to 2 and a shorter body on
// lines 4 to 15, so that the mark stays inside the cell.
TEST(SpanishBigFont, AccentedCapitalsHaveTheirMarkOnLinesZeroToTwoAndAShorterBody) {
    for (const std::string& letter : characters("ÄÅÉÖÜÑ")) {
        int code = code_of(letter);
        SCOPED_TRACE(glyph_name(code));
        EXPECT_FALSE(es.line_empty(code, 0) && es.line_empty(code, 1) && es.line_empty(code, 2)) << es.art(code);
        EXPECT_TRUE(es.line_empty(code, 3)) << es.art(code);
        EXPECT_FALSE(es.line_empty(code, 4)) << es.art(code);
        EXPECT_EQ(15, es.extent(code).bottom) << es.art(code);
    }
}

// The cedilla hangs from the letter's foot, unbroken, down to line 19.
TEST(SpanishBigFont, CedillasHangBelowTheEnglishLetterToLineNineteen) {
    for (auto [letter, base] : {std::pair{"Ç", 'C'}, std::pair{"ç", 'c'}}) {
        int code = code_of(letter);
        SCOPED_TRACE(glyph_name(code));
        EXPECT_TRUE(lines_equal(code, en, base, 0, 15)) << es.art(code);
        for (int y = 16; y <= 19; ++y) EXPECT_FALSE(es.line_empty(code, y)) << "line " << y << "\n" << es.art(code);
        EXPECT_EQ(19, es.extent(code).bottom) << es.art(code);
    }
}

TEST(SpanishBigFont, NotSignsReachTheRightAndBottomEdgesAndMirrorEachOther) {
    for (int code : {REVERSED_NOT_SIGN, NOT_SIGN}) {
        Extent e = es.extent(code);
        EXPECT_EQ(15, e.right) << glyph_name(code) << "\n" << es.art(code);
        EXPECT_EQ(23, e.bottom) << glyph_name(code) << "\n" << es.art(code);
    }
    for (int y = 0; y < BIG_HEIGHT; ++y)
        for (int x = 0; x < BIG_WIDTH; ++x)
            ASSERT_EQ(es.pixel(NOT_SIGN, x, y), es.pixel(REVERSED_NOT_SIGN, BIG_WIDTH - 1 - x, y))
                << "x " << x << " y " << y << "\n" << es.art(REVERSED_NOT_SIGN) << es.art(NOT_SIGN);
}

TEST(SpanishBigFont, LookAlikesDifferClearly) {
    // Letters that differ only by their marks: each mark is at least twice
    // the i's dot and stands where the letter itself has nothing, so 12
    // differing pixels already show at a glance. Letters of one language
    // that a reader must tell apart are paired.
    constexpr int MARKS_APART = 12;
    // Letters and signs that differ in their shape: the English rule.
    constexpr int SHAPES_APART = 16;
    struct Pairs { std::vector<const char*> pairs; int apart; };
    const Pairs tables[] = {
        {{"aá", "eé", "ií", "oó", "uú", "uü", "úü", "nñ", "áà", "éè", "íì", "óò", "ùú", "eè", "eê", "eë", "èê",
          "éê", "êë", "aà", "aâ", "àâ", "iì", "iî", "iï", "îï", "oò", "oô", "òô", "uù", "uû", "ùû", "ûü",
          "aä", "äâ", "oö", "öô", "aå", "äå", "cç", "CÇ", "yÿ"},
         MARKS_APART},
        {{"NÑ", "AÄ", "AÅ", "ÄÅ", "EÉ", "OÖ", "UÜ", "ÖÜ", "Ää", "Åå", "Éé", "Öö", "Üü", "Ññ", "!¡", "?¿", "¡i", "¡í",
          "¡l", "¡|", "¢c", "¢ç", "¥Y", "ƒf", "½¼", "⌐¬", "ªº", "ªa", "ºo", "æa", "æe", "ÆE", "£L", "₧P"},
         SHAPES_APART},
    };
    for (const Pairs& table : tables)
        for (const char* pair : table.pairs) {
            std::vector<std::string> two = characters(pair);
            ASSERT_EQ(2u, two.size()) << pair;
            int a = code_of(two[0]), b = code_of(two[1]);
            EXPECT_GE(es.difference(a, b), table.apart) << pair << "\n" << es.art(a) << "\n" << es.art(b);
        }
}

}  // namespace
}  // namespace kibo::test
