// SPDX-License-Identifier: GPL-3.0-or-later
// The big-letter font's expansion and the pictures in screen format.
#pragma once

#include <cstdint>

#include "state/types.h"

namespace kibo {

struct DataArea;

void expand_big_font(DataArea& d);
void draw_picture(DataArea& d, Picture picture, CellPos at);

}  // namespace kibo
