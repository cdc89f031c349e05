// SPDX-License-Identifier: GPL-3.0-or-later
// The changed rectangles of two screen images, as the window draws them:
// the hosts' own (host/picture/changed_regions.h).
#pragma once

#include "host/picture/changed_regions.h"
#include "host/sdl/rect.h"

namespace host::sdl {

using picture::changed_regions;

}  // namespace host::sdl
