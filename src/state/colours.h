// SPDX-License-Identifier: GPL-3.0-or-later
// The program's colours: the four colour schemes, the block cursor's bar, and
// the colours its screens are drawn in.
#pragma once

#include <array>
#include <cstdint>

namespace kibo {

// A scheme's graphics screen: background colour and mode 4 palette.
struct SchemeGraphics {
    uint8_t background;
    uint8_t palette;
};

constexpr std::array<SchemeGraphics, 4> SCHEME_GRAPHICS{{{1, 1}, {0, 0}, {4, 1}, {0, 1}}};
constexpr std::array<uint8_t, 4> SCHEME_ATTRIBUTES{0x1F, 0x0E, 0x4F, 0x0F};

// The LITTLE status line's attribute: the scheme's with its halves swapped
// and without blinking (71h, 60h, 74h, 70h for the four schemes).
constexpr uint8_t status_attribute(uint8_t attribute) {
    return uint8_t(((attribute << 4) | (attribute >> 4)) & 0x7F);
}

// Pixel values of the graphics screen: 8x8 texts in colour 3; the block
// cursor's bar and the BIG status line in colour 2, so the status line changes
// colour with the scheme's palette.
constexpr uint8_t TEXT_COLOUR = 3;
constexpr uint8_t STATUS_COLOUR = 2;
constexpr uint16_t BLOCK_CURSOR_PATTERN = 0xAAAA;  // colour 2 in every pixel

// The background set with graphics mode 4 whenever a screen hands the menu a
// graphics screen again, and that of the editor's help.
constexpr uint8_t MENU_BACKGROUND = 1;
constexpr uint8_t HELP_BACKGROUND = 1;

// The story stands white on blue while it prints in LITTLE letters,
// whatever the colour scheme.
constexpr uint8_t LITTLE_PRINT_ATTRIBUTE = 0x1F;
constexpr uint8_t LITTLE_PRINT_BORDER = 1;

// QUIT leaves a text screen of white on blue with a blue border.
constexpr uint8_t QUIT_ATTRIBUTE = 0x1F;
constexpr uint8_t QUIT_BORDER = 1;

}  // namespace kibo
