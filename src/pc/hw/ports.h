// I/O ports of the PC's standard devices: the interrupt controller (20h),
// timer channel 2 (42h, 43h), the keyboard controller (60h) and the system
// control port (61h: bit 7 keyboard acknowledge, bits 0 and 1 speaker gate).
#pragma once

#include <cstdint>

namespace pc { class Machine; }

namespace pc::ports {

uint8_t in(Machine& m, uint16_t port);
void out(Machine& m, uint16_t port, uint8_t value);

}  // namespace pc::ports
