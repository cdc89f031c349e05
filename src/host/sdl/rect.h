// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of pixels, as the window's picture code passes them: the
// hosts' own (host/picture/rect.h).
#pragma once

#include "host/picture/rect.h"

namespace host::sdl {

using Rect = picture::Rect;

}  // namespace host::sdl
