// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS keyboard service (interrupt 16h): the program's side of the key buffer.
// Both functions are waiting points: with nothing in the buffer they let the
// host deliver input and time pass instead of spinning.
#include "pc/bios/keyboard.h"

#include "pc/bios/bios_data.h"
#include "pc/bios/keyboard_buffer.h"
#include "pc/bios/time.h"
#include "pc/machine.h"

namespace pc::bios {

KeyCode read_key(Machine& m) {
    KeyCode key;
    while (!key_buffer::take(m, key)) pump(m, WaitReason::KeyRead, UINT64_MAX);
    return key;
}

bool key_waiting(Machine& m) {
    if (!key_buffer::empty(m)) return true;
    // Keys still in the keyboard's queue count as pressed already: on the PC
    // their interrupts would have come while the program was busy. Input that
    // brought no key (a release) is the program's to look at first. With no
    // input, a program that polls for a key would spin: the waiting point
    // sleeps until the next tick or input, and the test reports what was
    // found before, as a fast PC would; the input reaches the program at its
    // next look.
    return pump(m, WaitReason::KeyTest, next_tick_us(m)) && !key_buffer::empty(m);
}

uint8_t& keyboard_flags(Machine& m) { return m.bios_data[data::KEYBOARD_FLAGS]; }

}  // namespace pc::bios
