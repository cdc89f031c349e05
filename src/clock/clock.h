// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS time-of-day clock as the screens count it: ticks passed since a
// reading, also across midnight, when the count starts again from 0, and the
// waits of a number of ticks.
#pragma once

#include <cstdint>

#include "pc/bios/time.h"

namespace kibo {

struct DataArea;

// The ticks from the reading `start` to the reading `now`, one day at most.
constexpr uint32_t ticks_between(uint32_t start, uint32_t now) {
    return now >= start ? now - start : now + pc::bios::TICKS_PER_DAY - start;
}

// Waits until the tick count has moved on by `ticks`, without looking at the
// keyboard: keys pressed meanwhile stay in the key buffer.
void wait_ticks(DataArea& d, uint32_t ticks);

// The same wait, cut short by a key: true as soon as a key is waiting in the
// buffer (it is left there), false when the ticks have passed.
bool wait_ticks_or_key(DataArea& d, uint32_t ticks);

}  // namespace kibo
