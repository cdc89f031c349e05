// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS time-of-day service (interrupt 1Ah): ticks since midnight.
#pragma once

#include <cstdint>

#include "pc/hw/timer.h"
#include "pc/types.h"

namespace pc::bios {

constexpr uint32_t TICKS_PER_DAY = 1'573'040;  // 0x1800B0

// Ticks come INPUT_HZ / CLOCK_TICK_DIVISOR times a second: this many ticks ...
constexpr uint64_t TICK_NUMERATOR = timer::INPUT_HZ;
// ... in this many microseconds.
constexpr uint64_t TICK_DENOMINATOR = uint64_t(timer::CLOCK_TICK_DIVISOR) * 1'000'000;

// Whole ticks in `us` microseconds, split so that no product overflows.
constexpr uint64_t ticks_in_us(uint64_t us) {
    return us / TICK_DENOMINATOR * TICK_NUMERATOR + us % TICK_DENOMINATOR * TICK_NUMERATOR / TICK_DENOMINATOR;
}

// The first whole microsecond at which `ticks` ticks have passed.
constexpr uint64_t us_in_ticks(uint64_t ticks) {
    return ticks / TICK_NUMERATOR * TICK_DENOMINATOR +
           (ticks % TICK_NUMERATOR * TICK_DENOMINATOR + TICK_NUMERATOR - 1) / TICK_NUMERATOR;
}

// 00h: read the tick count; the midnight flag is set once after a wrap and
// cleared by the read that returns it. A read that finds a tick that the
// three reads before it found first waits for the next tick or for input.
TimeOfDay read_ticks(Machine& m);

// When the clock next ticks, on the host's clock (for the platform's waits).
uint64_t next_tick_us(Machine& m);

}  // namespace pc::bios
