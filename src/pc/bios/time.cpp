// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS time-of-day clock. The ticks are counted from the host's clock
// since boot, so that they never drift and a program that polls them can
// sleep between.
#include "pc/bios/time.h"

#include "pc/machine.h"

namespace pc::bios {
namespace {

// The readings of one tick that return at once. A wait's last reading, the
// next wait's first and that wait's first test can all find one tick, and
// what the program does after them (a look at the keyboard) belongs in that
// tick: sleeping at the second reading would put it in the next. A program
// that reads the tick again after those only watches the clock.
constexpr uint8_t READS_BEFORE_SLEEP = 3;

uint64_t host_now(Machine& m) { return m.link.host ? m.link.host->now_us() : 0; }

uint64_t ticks_since_boot(Machine& m) {
    const uint64_t now = host_now(m);
    return now > m.clock.boot_us ? ticks_in_us(now - m.clock.boot_us) : 0;
}

}  // namespace

uint64_t next_tick_us(Machine& m) { return m.clock.boot_us + us_in_ticks(ticks_since_boot(m) + 1); }

TimeOfDay read_ticks(Machine& m) {
    const uint64_t since_boot = ticks_since_boot(m);
    const uint64_t absolute = m.clock.boot_ticks + since_boot;
    // A program polling the clock would spin until the next tick: once it has
    // read this tick a few times, sleep until then instead, and give it the
    // value it found, as a fast PC would.
    if (absolute != m.clock.last_read_tick) {
        m.clock.last_read_tick = absolute;
        m.clock.reads_of_last_tick = 0;
    }
    if (m.clock.reads_of_last_tick < READS_BEFORE_SLEEP)
        ++m.clock.reads_of_last_tick;
    else
        pump(m, WaitReason::TickRead, m.clock.boot_us + us_in_ticks(since_boot + 1));

    TimeOfDay t;
    t.ticks = uint32_t(absolute % TICKS_PER_DAY);
    const uint64_t day = absolute / TICKS_PER_DAY;
    if (day > m.clock.days_reported) {
        m.clock.days_reported = day;
        t.midnight = 1;
    }
    return t;
}

}  // namespace pc::bios
