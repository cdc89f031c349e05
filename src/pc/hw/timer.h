// Timer channel 2 and the speaker gate: the parts of ports 42h, 43h and 61h
// that decide the tone the host plays. Used by the port dispatch.
#pragma once

#include <cstdint>

namespace pc { class Machine; }

namespace pc::timer {

void write_command(Machine& m, uint8_t value);  // port 43h
void write_data(Machine& m, uint8_t value);     // port 42h
uint8_t read_data(Machine& m);                  // port 42h
void write_control(Machine& m, uint8_t value);  // port 61h

// The tone of the speaker for the current state: 0 when silent.
double speaker_hz(const Machine& m);

}  // namespace pc::timer
