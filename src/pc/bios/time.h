// BIOS time-of-day service (interrupt 1Ah): ticks since midnight.
#pragma once

#include <cstdint>

#include "pc/types.h"

namespace pc::bios {

constexpr uint32_t TICKS_PER_DAY = 1'573'040;  // 0x1800B0

// 00h: read the tick count; the midnight flag is set once after a wrap and
// cleared by the read that returns it. A read that finds the same tick as the
// previous read first waits for the next tick or for input.
TimeOfDay read_ticks(Machine& m);

// When the clock next ticks, on the host's clock (for the platform's waits).
uint64_t next_tick_us(Machine& m);

}  // namespace pc::bios
