// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of help page 1, the same in every build: the four arrows
// beside the names of their keys, then the heading's picture, in drawing
// order. The language sets list them with their own page-1 texts.
#pragma once

#include "artwork/pictures.h"
#include "state/language.h"

namespace kibo {

inline constexpr PlacedPicture HELP_1_PICTURES[] = {
    {ARROW_RIGHT_PICTURE, {20, 16}},
    {ARROW_LEFT_PICTURE, {18, 16}},
    {ARROW_DOWN_PICTURE, {16, 16}},
    {ARROW_UP_PICTURE, {14, 16}},
    {HELP_PICTURE, {1, 16}},
};

}  // namespace kibo
