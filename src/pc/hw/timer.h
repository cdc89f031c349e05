// SPDX-License-Identifier: GPL-3.0-or-later
// Timer channel 2 and the speaker gate: the parts of ports 42h, 43h and 61h
// that decide the tone the host plays. Used by the port dispatch.
#pragma once

#include <cstdint>

namespace pc { class Machine; }

namespace pc::timer {

// The timer's input clock. Channel 0 divides it by 65,536 for the BIOS's
// time-of-day tick, about 18.2 a second; channel 2 by its divisor for the
// speaker's tone.
constexpr uint32_t INPUT_HZ = 1'193'182;
constexpr uint32_t CLOCK_TICK_DIVISOR = 65'536;

void write_command(Machine& m, uint8_t value);  // port 43h
void write_data(Machine& m, uint8_t value);     // port 42h
uint8_t read_data(Machine& m);                  // port 42h
void write_control(Machine& m, uint8_t value);  // port 61h

// The tone of the speaker for the current state: 0 when silent.
double speaker_hz(const Machine& m);

}  // namespace pc::timer
