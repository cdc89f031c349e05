// SPDX-License-Identifier: GPL-3.0-or-later
// Timer channel 2 and the speaker gate of port 61h. The speaker sounds the
// channel's square wave while both the timer gate (bit 0) and the speaker
// data bit (bit 1) are set; the host is told each time that tone changes.
#include "pc/hw/timer.h"

#include "pc/hw/ports.h"
#include "pc/machine.h"

namespace pc::timer {
namespace {

// Command byte fields: channel in bits 7-6, access in bits 5-4.
enum class Access : uint8_t { Latch = 0, LowOnly = 1, HighOnly = 2, LowThenHigh = 3 };

constexpr uint8_t channel_of(uint8_t command) { return uint8_t(command >> 6); }
constexpr Access access_of(uint8_t command) { return Access((command >> 4) & 3); }

void tell_host(Machine& m) {
    const double hz = speaker_hz(m);
    if (hz == m.timer.sounding_hz) return;
    m.timer.sounding_hz = hz;
    if (m.link.host) m.link.host->speaker(m, hz);
}

}  // namespace

double speaker_hz(const Machine& m) {
    if ((m.timer.port61 & ports::SPEAKER_GATE) != ports::SPEAKER_GATE || m.timer.divisor == 0) return 0;
    return double(INPUT_HZ) / m.timer.divisor;
}

void write_command(Machine& m, uint8_t value) {
    if (channel_of(value) != 2) return;  // channels 0 and 1 keep the clock and refresh
    if (access_of(value) == Access::Latch) return;
    m.timer.mode_command = value;
    m.timer.expect_high_byte = false;
    m.timer.read_high_byte = access_of(value) == Access::HighOnly;
}

void write_data(Machine& m, uint8_t value) {
    TimerState& t = m.timer;
    switch (access_of(t.mode_command)) {
    case Access::LowOnly: t.divisor = value; break;
    case Access::HighOnly: t.divisor = uint16_t(value << 8); break;
    case Access::LowThenHigh:
        // The new count takes effect only once both of its bytes are in.
        if (!t.expect_high_byte) {
            t.pending_low_byte = value;
            t.expect_high_byte = true;
            return;
        }
        t.divisor = uint16_t(t.pending_low_byte | (value << 8));
        t.expect_high_byte = false;
        break;
    case Access::Latch: return;  // no command has chosen how the count is written
    }
    tell_host(m);
}

uint8_t read_data(Machine& m) {
    TimerState& t = m.timer;
    const bool high = t.read_high_byte;
    if (access_of(t.mode_command) == Access::LowThenHigh) t.read_high_byte = !high;
    return high ? uint8_t(t.divisor >> 8) : uint8_t(t.divisor & 0xFF);
}

void write_control(Machine& m, uint8_t value) {
    m.timer.port61 = value;
    tell_host(m);
}

}  // namespace pc::timer
