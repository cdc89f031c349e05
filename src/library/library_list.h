// The list of saved titles.
#pragma once

#include <cstdint>

namespace kibo {

struct DataArea;

constexpr uint8_t LIST_CHOSEN = 0;
constexpr uint8_t LIST_NONE = 1;

uint8_t choose_title(DataArea& d);

}  // namespace kibo
