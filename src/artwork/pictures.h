// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and the stored big fonts, made by the build from the text art
// under data/.
#pragma once

#include <cstdint>

#include "state/big_font.h"

namespace kibo {

extern const uint8_t MENU_PICTURE[194];
extern const uint8_t WRITE_PICTURE[146];
extern const uint8_t PRINT_PICTURE[146];
extern const uint8_t HELP_PICTURE[146];
extern const uint8_t DELETE_PICTURE[146];
extern const uint8_t LIBRARY_PICTURE[146];
extern const uint8_t NEW_PICTURE[146];
extern const uint8_t OLD_PICTURE[146];
extern const uint8_t QUIT_PICTURE_EN[146];  // the stop sign's lettering is the language's
extern const uint8_t QUIT_PICTURE_ES[146];
extern const uint8_t CREDIT_SYMBOL_PICTURE[18];
extern const uint8_t ARROW_UP_PICTURE[18];
extern const uint8_t ARROW_DOWN_PICTURE[18];
extern const uint8_t ARROW_LEFT_PICTURE[18];
extern const uint8_t ARROW_RIGHT_PICTURE[18];
extern const uint8_t KEY_FRAME_PICTURE[202];

// Stored fonts (state/big_font.h): STORED_GLYPH_BYTES a glyph from code 20h;
// the range is the language's (English 20h to 7Fh, Spanish 20h to ADh). The
// generator writes the sizes as numbers: a glyph of another size would not
// match these declarations.
extern const uint8_t STORED_BIG_FONT_EN[96 * STORED_GLYPH_BYTES];
extern const uint8_t STORED_BIG_FONT_ES[142 * STORED_GLYPH_BYTES];

}  // namespace kibo
