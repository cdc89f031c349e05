// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's character generator: the art covers what stories hold, keeps
// to what a 9-pin head can strike, and every other code still prints.
#include <gtest/gtest.h>

#include <bit>

#include "devices/printer/dot_font.h"
#include "devices/printer/geometry.h"

namespace devices::printer::testing {
namespace {

int dots(const DotGlyph& g) {
    int n = 0;
    for (uint16_t column : g) n += std::popcount(column);
    return n;
}

TEST(DotFont, HasArtForTextAndTheSpanishLettersAndSigns) {
    for (int code = 0x20; code <= 0xAF; ++code) {
        if (code == 0x7F) continue;  // DEL, not a character to the printer
        EXPECT_TRUE(has_dot_art(uint8_t(code))) << std::hex << code;
        EXPECT_EQ(code != 0x20, dots(dot_glyph(uint8_t(code))) > 0) << std::hex << code;
    }
}

TEST(DotFont, ArtKeepsToWhatTheHeadCanStrike) {
    for (size_t i = 0; i < DOT_FONT_ART_COUNT; ++i) {
        const DotGlyph& g = DOT_FONT_ART[i].columns;
        const int code = DOT_FONT_ART[i].code;
        for (int c = 0; c < DOT_GLYPH_COLUMNS; ++c)
            EXPECT_EQ(0, g[size_t(c)] >> HEAD_PINS) << std::hex << code << ": nine pins only";
        for (int c = 1; c < DOT_GLYPH_COLUMNS; ++c)
            EXPECT_EQ(0, g[size_t(c)] & g[size_t(c - 1)]) << std::hex << code << ": a pin struck 1/120 inch after itself";
        EXPECT_EQ(0, g[DOT_GLYPH_COLUMNS - 1]) << std::hex << code << ": the last column keeps characters apart";
    }
}

TEST(DotFont, LettersStandOnTheBaseLine) {
    // Descenders only where the letter has one; every other letter and digit
    // ends on the pin above the base line.
    const uint16_t below = uint16_t(~0u << BASELINE_PIN) & 0x1FF;
    const uint16_t bottom = uint16_t(1u << (BASELINE_PIN - 1));
    for (const char* set : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "abcdefhiklmnorstuvwxz"}) {
        for (const char* p = set; *p; ++p) {
            uint16_t all = 0;
            for (uint16_t column : dot_glyph(uint8_t(*p))) all |= column;
            EXPECT_EQ(0, all & below) << *p;
            EXPECT_NE(0, all & bottom) << *p;
        }
    }
    for (char c : std::string("gjpqy")) {
        uint16_t all = 0;
        for (uint16_t column : dot_glyph(uint8_t(c))) all |= column;
        EXPECT_NE(0, all & below) << c;
    }
}

TEST(DotFont, ACodeWithoutArtPrintsItsDisplayCharacter) {
    EXPECT_FALSE(has_dot_art(0xB3));
    const DotGlyph& bar = dot_glyph(0xB3);  // a vertical box line, display pixels 3-4 of every row
    EXPECT_EQ(0xFF, bar[4]);
    EXPECT_EQ(0xFF, bar[6]);
    EXPECT_EQ(16, dots(bar));
    EXPECT_GT(dots(dot_glyph(0xE1)), 10) << "the sharp s";
    EXPECT_EQ(0, dots(dot_glyph(0xFF))) << "the no-break space is blank";
}

}  // namespace
}  // namespace devices::printer::testing
