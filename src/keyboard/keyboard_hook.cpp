// SPDX-License-Identifier: GPL-3.0-or-later
// The program's keyboard interrupt handler: it notes key releases, swallows
// NumLock and hands every other scan code to the handler it replaced. Also the
// key-release wait.
#include "keyboard/keyboard_hook.h"

#include "pc/bios/bios_data.h"
#include "pc/bios/keyboard.h"
#include "pc/hw/interrupts.h"
#include "pc/hw/ports.h"
#include "pc/scan_codes.h"
#include "state/data_area.h"

namespace kibo {

// Puts the program's own handler in front of the keyboard interrupt handler already in place, so
// that the program can tell when a key has been let go. At each interrupt the hook notes in
// d.keyboard.key_released whether the scan code was a release, then passes control to the saved
// handler unless the key is NumLock. The waits at the end poll that flag while they empty the BIOS
// key queue. Installing comes first and once per removal: a second install in a row would save the
// hook as its own predecessor, and it would then call itself without end.
void install_keyboard_hook(DataArea& d) {
    // 1 stands for "no key held", so a wait that runs before the first key interrupt can return at
    // once.
    d.keyboard.key_released = 1;
    pc::interrupts::disable(d.m);
    // The old vector is saved before the new one goes in, because the hook calls it for every key
    // but NumLock.
    d.keyboard.saved_vector = pc::interrupts::get_vector(d.m, pc::interrupts::KEYBOARD_VECTOR);
    pc::interrupts::set_vector(d.m, pc::interrupts::KEYBOARD_VECTOR, pc::InterruptHandler{keyboard_hook, &d});
    // Starts with NumLock off, so the keypad gives arrows, Ins and Del instead of digits. The hook
    // keeps NumLock from the BIOS, so the key cannot turn the flag on again.
    pc::bios::keyboard_flags(d.m) = uint8_t(pc::bios::keyboard_flags(d.m) & ~pc::bios::data::NUM_LOCK);
    d.keyboard.installed = true;
    pc::interrupts::enable(d.m);
}

void remove_keyboard_hook(DataArea& d) {
    // A removal with no install before it, or a second one in a row, changes nothing; otherwise an
    // unfilled saved_vector could land on the keyboard vector.
    if (!d.keyboard.installed) return;
    pc::interrupts::disable(d.m);
    pc::interrupts::set_vector(d.m, pc::interrupts::KEYBOARD_VECTOR, d.keyboard.saved_vector);
    d.keyboard.installed = false;
    pc::interrupts::enable(d.m);
}

// Runs for presses and releases alike. The data pointer is the DataArea given to set_vector, so
// that object must live as long as the hook is on the vector.
void keyboard_hook(pc::Machine& m, void* data) {
    DataArea& d = *static_cast<DataArea*>(data);
    const uint8_t scan = pc::ports::in(m, pc::ports::KEYBOARD_DATA);
    // A release is the key's press code with the top bit set: 1Eh gives 0 here, 9Eh gives 1. The
    // flag tells of the last event, not of how many keys are down, so with two keys held, letting
    // go of one sets it to 1.
    d.keyboard.key_released = (scan & pc::scan::RELEASE_BIT) ? 1 : 0;
    // The mask drops the release bit, so that both the press and the release of NumLock are
    // swallowed.
    if ((scan & ~pc::scan::RELEASE_BIT) == pc::scan::NUM_LOCK) {
        // The saved handler does not run for this key, so the hook has to finish the interrupt
        // itself: it raises the acknowledge bit, puts the control byte back as it was, and then
        // signals the end of the interrupt. Without these steps no further key would arrive.
        const uint8_t control = pc::ports::in(m, pc::ports::SYSTEM_CONTROL);
        pc::ports::out(m, pc::ports::SYSTEM_CONTROL, uint8_t(control | pc::ports::KEYBOARD_ACKNOWLEDGE));
        pc::ports::out(m, pc::ports::SYSTEM_CONTROL, control);
        pc::ports::out(m, pc::ports::PIC_COMMAND, pc::ports::PIC_END_OF_INTERRUPT);
        return;
    }
    d.keyboard.saved_vector.code(m, d.keyboard.saved_vector.data);
}

// A held key repeats and goes on filling the queue, so each turn empties the queue before it tests
// the flag. The flag turns to 1 inside keyboard_hook, which means that interrupts must be on while
// a key is held, or the loop does not end.
void wait_key_release(DataArea& d) {
    for (;;) {
        while (pc::bios::key_waiting(d.m)) pc::bios::read_key(d.m);
        if (d.keyboard.key_released != 0) return;
    }
}

// The wait comes first so that the key still held from the last action, and its repeats, cannot
// count as the answer.
pc::KeyCode wait_any_key(DataArea& d) {
    wait_key_release(d);
    return pc::bios::read_key(d.m);
}

}  // namespace kibo
