// SPDX-License-Identifier: GPL-3.0-or-later
// I/O ports of the PC's standard devices and the values a program writes to
// them: the interrupt controller (20h), timer channel 2 (42h, 43h), the
// keyboard controller (60h), the system control port (61h: bit 7 keyboard
// acknowledge, bits 0 and 1 speaker gate) and the CGA's colour select
// register (3D9h).
#pragma once

#include <cstdint>

namespace pc { class Machine; }

namespace pc::ports {

constexpr uint16_t PIC_COMMAND = 0x20;
constexpr uint16_t TIMER_CHANNEL_2 = 0x42;
constexpr uint16_t TIMER_COMMAND = 0x43;
constexpr uint16_t KEYBOARD_DATA = 0x60;
constexpr uint16_t SYSTEM_CONTROL = 0x61;
constexpr uint16_t CGA_COLOUR_SELECT = 0x3D9;

// Port 20h: the non-specific end of interrupt (OCW2 with its EOI bit); a
// command with bit 3 set is an OCW3 instead.
constexpr uint8_t PIC_END_OF_INTERRUPT = 0x20;
constexpr uint8_t PIC_OCW3_BIT = 0x08;

// Port 61h.
constexpr uint8_t KEYBOARD_ACKNOWLEDGE = 0x80;
constexpr uint8_t SPEAKER_GATE = 0x03;  // timer 2 gate and speaker data: the tone sounds

// Port 43h: channel 2, low byte then high byte, mode 3 (square wave), binary.
constexpr uint8_t TIMER_2_SQUARE_WAVE = 0xB6;

uint8_t in(Machine& m, uint16_t port);
void out(Machine& m, uint16_t port, uint8_t value);

}  // namespace pc::ports
