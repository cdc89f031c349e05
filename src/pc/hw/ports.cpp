// SPDX-License-Identifier: GPL-3.0-or-later
// The I/O port map of the devices the program talks to directly.
#include "pc/hw/ports.h"

#include "pc/cga/screen_layout.h"
#include "pc/hw/keyboard_controller.h"
#include "pc/hw/timer.h"
#include "pc/machine.h"

namespace pc::ports {
namespace {

// Also what a read of 43h or 3D9h gives, since only out handles those two.
constexpr uint8_t NOTHING_THERE = 0xFF;

}  // namespace

uint8_t in(Machine& m, uint16_t port) {
    switch (port) {
    case PIC_COMMAND: return 0;  // no other request pending
    case TIMER_CHANNEL_2: return timer::read_data(m);
    case KEYBOARD_DATA: return keyboard_controller::read_data(m);
    // The last byte written, whole, so a program can change some bits and write the rest back.
    case SYSTEM_CONTROL: return m.timer.port61;
    default: return NOTHING_THERE;
    }
}

void out(Machine& m, uint16_t port, uint8_t value) {
    switch (port) {
    case PIC_COMMAND:
        // Only bits 5 and 3 are tested: 20h and 61h both pass, 28h does not.
        if ((value & PIC_END_OF_INTERRUPT) && !(value & PIC_OCW3_BIT)) keyboard_controller::end_of_interrupt(m);
        break;
    case TIMER_CHANNEL_2: timer::write_data(m, value); break;
    case TIMER_COMMAND: timer::write_command(m, value); break;
    case SYSTEM_CONTROL:
        // The same byte also sets the speaker gate, so an acknowledge with bits 0 and 1 clear
        // silences the tone.
        if (value & KEYBOARD_ACKNOWLEDGE) keyboard_controller::acknowledge(m);
        timer::write_control(m, value);
        break;
    case CGA_COLOUR_SELECT:
        m.cga.colour_select = uint8_t(value & cga::layout::COLOUR_SELECT_BITS);
        // Counts even a write that leaves the colours unchanged.
        ++m.cga.generation;
        break;
    default: break;
    }
}

}  // namespace pc::ports
