// SPDX-License-Identifier: GPL-3.0-or-later
// The processor's own time: a busy loop counted by a program takes as long as
// it did on the 4.77 MHz PC the program was written for.
#pragma once

#include <cstdint>

namespace pc { class Machine; }

namespace pc::cpu {

// An empty LOOP of `turns` turns (17 clock cycles a turn at 4.77 MHz, about
// 3.56 microseconds). The platform paces it against the host's clock.
void count_loop(Machine& m, uint32_t turns);

}  // namespace pc::cpu
