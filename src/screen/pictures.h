// The big-letter font's expansion and the pictures in screen format.
#pragma once

#include <cstdint>

#include "screen/types.h"

namespace kibo {

struct DataArea;

// A picture: byte 0 width in 8-pixel units, byte 1 height in scan-line pairs,
// then for each pair the even line's bytes and the odd line's bytes.
using Picture = const uint8_t*;

void expand_big_font(DataArea& d);
void draw_picture(DataArea& d, Picture picture, CellPos at);

}  // namespace kibo
