// Title entry for a new story.
#pragma once

#include <cstdint>

#include "state/types.h"

namespace kibo {

struct DataArea;

constexpr uint8_t TITLE_DONE = 0;
constexpr uint8_t TITLE_CANCELLED = 1;

uint8_t enter_title(DataArea& d);
uint8_t edit_title_field(DataArea& d, CellPos field);

}  // namespace kibo
