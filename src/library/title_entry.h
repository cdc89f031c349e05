// SPDX-License-Identifier: GPL-3.0-or-later
// Title entry for a new story.
#pragma once

#include <cstdint>

#include "state/types.h"

namespace kibo {

struct DataArea;

// The result byte of title entry: Enter took the field (the title may be
// empty), or Esc left it.
enum class TitleResult : uint8_t { DONE = 0, CANCELLED = 1 };

TitleResult enter_title(DataArea& d);
TitleResult edit_title_field(DataArea& d, CellPos field);

}  // namespace kibo
