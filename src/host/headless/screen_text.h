// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the screen back as text: the cells of the text modes, and in the
// graphics mode the program's big letters and the display's 8x8 characters.
// It only looks at the machine; it never changes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/display.h"

namespace host::headless {

// A big font in its stored form: 48 bytes a glyph from code 20h, 24 rows of
// 2 bytes, one bit a pixel, the leftmost pixel in the top bit.
struct BigFontView {
    const uint8_t* stored = nullptr;
    uint16_t glyphs = 0;
};

using CharacterPatterns = std::array<std::array<uint8_t, 8>, 256>;

struct ScreenText {
    uint8_t mode = 0;
    bool text_mode = false;
    uint8_t cursor_row = 0, cursor_column = 0;  // the BIOS cursor of the shown page (text modes)
    std::vector<std::string> lines;             // 25 lines of UTF-8, 40 or 80 characters each
};

// The characters of the screen. In graphics mode a 16x24 block at a grid cell
// whose pixels of value 3 are exactly a non-blank glyph of `big_font` (pixels
// of value 2, such as the cursor bar, are not looked at) reads as that letter
// in its top-left cell and blanks in the other five; any other cell reads as
// the character whose 8x8 pattern its non-zero pixels form when they all have
// one value, as a blank when it has no non-zero pixel, and as '?' otherwise.
ScreenText read_screen(const pc::DisplaySnapshot& display, BigFontView big_font, const CharacterPatterns& patterns);
ScreenText read_screen(const pc::DisplaySnapshot& display, BigFontView big_font);  // the display's own patterns

// "mode M" (text modes: "mode M cursor R C"), then the 25 lines, each ending
// in a newline.
std::string format_screen(const ScreenText& screen);

}  // namespace host::headless
