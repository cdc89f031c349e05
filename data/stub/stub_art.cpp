// Placeholder art until the generated art exists: every picture is empty.
#include "data/pictures.h"

namespace kibo {
// Gives the pictures and stored fonts their full declared sizes with zero contents, so that code
// naming them links. A picture's two leading bytes agree with its size: 2 + 3 * 16 * 4 = 194.
const uint8_t MENU_PICTURE[194] = {3, 16};
const uint8_t WRITE_PICTURE[146] = {3, 12};
const uint8_t PRINT_PICTURE[146] = {3, 12};
const uint8_t HELP_PICTURE[146] = {3, 12};
const uint8_t DELETE_PICTURE[146] = {3, 12};
const uint8_t LIBRARY_PICTURE[146] = {3, 12};
const uint8_t NEW_PICTURE[146] = {3, 12};
const uint8_t OLD_PICTURE[146] = {3, 12};
const uint8_t QUIT_PICTURE_EN[146] = {3, 12};
const uint8_t QUIT_PICTURE_ES[146] = {3, 12};
const uint8_t CREDIT_SYMBOL_PICTURE[18] = {1, 4};
const uint8_t ARROW_UP_PICTURE[18] = {1, 4};
const uint8_t ARROW_DOWN_PICTURE[18] = {1, 4};
const uint8_t ARROW_LEFT_PICTURE[18] = {1, 4};
const uint8_t ARROW_RIGHT_PICTURE[18] = {1, 4};
const uint8_t KEY_FRAME_PICTURE[202] = {5, 10};
// A font has no leading bytes: 96 glyphs of 48 bytes each, all zero.
const uint8_t STORED_BIG_FONT_EN[96 * 48] = {};
const uint8_t STORED_BIG_FONT_ES[142 * 48] = {};
}  // namespace kibo

