// SPDX-License-Identifier: GPL-3.0-or-later
// Busy loops take the time they took on the 4.77 MHz PC. The time is owed to
// the host's clock and paid in waits of at least a millisecond, so that short
// loops cost no system call each.
#include "pc/hw/cpu.h"

#include "pc/hw/parallel.h"
#include "pc/machine.h"

namespace pc::cpu {
namespace {

constexpr uint64_t CYCLES_PER_TURN = 17;
// The processor clock is 157.5 MHz / 33 (4.7727 MHz): 4400/21 ns a cycle.
constexpr uint64_t NS_NUMERATOR = 4400;
constexpr uint64_t NS_DENOMINATOR = 21;
constexpr uint64_t SMALLEST_WAIT_NS = 1'000'000;

}  // namespace

void count_loop(Machine& m, uint32_t turns) {
    const uint64_t cycles = uint64_t(turns) * CYCLES_PER_TURN;
    m.clock.loop_debt_ns += cycles * NS_NUMERATOR / NS_DENOMINATOR;
    if (m.clock.loop_debt_ns < SMALLEST_WAIT_NS) return;
    Host* host = m.link.host;
    const uint64_t owed_us = m.clock.loop_debt_ns / 1000;
    m.clock.loop_debt_ns %= 1000;
    // Without a host there is no clock to pace against, and nothing can hang.
    if (!host) return;
    const uint64_t deadline = host->now_us() + owed_us;
    // Input that arrives meanwhile stays in the keyboard's queue: interrupts
    // are raised only at the next waiting point.
    while (host->now_us() < deadline) {
        if (m.parallel.device) m.parallel.device->waiting(host->now_us(), WaitReason::Delay);
        host->wait(m, WaitReason::Delay, deadline);
    }
}

}  // namespace pc::cpu
