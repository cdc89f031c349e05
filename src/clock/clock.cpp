// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting on the BIOS clock. Each reading that finds the tick of the reading
// before sleeps until the next one (the platform's doing), so these loops cost
// one wake-up a tick.
#include "clock/clock.h"

#include "pc/bios/keyboard.h"
#include "state/data_area.h"

namespace kibo {

void wait_ticks(DataArea& d, uint32_t ticks) {
    const uint32_t start = pc::bios::read_ticks(d.m).ticks;
    while (ticks_between(start, pc::bios::read_ticks(d.m).ticks) < ticks) {
    }
}

// The keyboard is looked at right after each reading of the clock, which is
// where the wait for the next tick ends early when a key comes.
bool wait_ticks_or_key(DataArea& d, uint32_t ticks) {
    const uint32_t start = pc::bios::read_ticks(d.m).ticks;
    for (;;) {
        if (ticks_between(start, pc::bios::read_ticks(d.m).ticks) >= ticks) return false;
        if (pc::bios::key_waiting(d.m)) return true;
    }
}

}  // namespace kibo
