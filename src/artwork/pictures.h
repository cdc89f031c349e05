// The pictures and the stored big fonts, made by the build from the text art
// under data/.
#pragma once

#include <cstdint>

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

// Stored fonts: 48 bytes a glyph from code 20h, one bit a pixel, a row in
// 2 bytes with the leftmost pixel in the top bit; the range is the language's
// (English 20h to 7Fh, Spanish 20h to ADh).
extern const uint8_t STORED_BIG_FONT_EN[96 * 48];
extern const uint8_t STORED_BIG_FONT_ES[142 * 48];

}  // namespace kibo
