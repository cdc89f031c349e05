// The program's keyboard interrupt handler: it notes key releases, swallows
// NumLock and hands every other scan code to the handler it replaced. Also the
// key-release wait and the beep.
#include "screen/keyboard_hook.h"

#include "pc/bios/keyboard.h"
#include "pc/hw/cpu.h"
#include "pc/hw/interrupts.h"
#include "pc/hw/ports.h"
#include "shell/data_area.h"

namespace kibo {
namespace {

constexpr uint8_t KEYBOARD_VECTOR = 0x09;
constexpr uint8_t NUMLOCK_SCAN = 0x45;
constexpr uint8_t NUMLOCK_FLAG = 0x20;
constexpr uint8_t RELEASE_BIT = 0x80;
// The timer counts down from this value at about 1.19 MHz, so the tone is near 896 Hz. As 0x0533
// it goes out low byte 0x33 first, then 0x05.
constexpr uint16_t BEEP_DIVISOR = 1331;
constexpr uint32_t BEEP_LOOP_TURNS = 65536;

}  // namespace

void install_keyboard_hook(DataArea& d) {
    // Starts as released, so that wait_key_release returns even if no key has been touched since
    // the install.
    d.keyboard.key_released = 1;
    pc::interrupts::disable(d.m);
    d.keyboard.saved_vector = pc::interrupts::get_vector(d.m, KEYBOARD_VECTOR);
    pc::interrupts::set_vector(d.m, KEYBOARD_VECTOR, pc::InterruptHandler{keyboard_hook, &d});
    // The hook swallows NumLock from here on, so a NumLock left on could no longer be switched off
    // by its key.
    pc::bios::keyboard_flags(d.m) = uint8_t(pc::bios::keyboard_flags(d.m) & ~NUMLOCK_FLAG);
    d.keyboard.installed = true;
    pc::interrupts::enable(d.m);
}

void remove_keyboard_hook(DataArea& d) {
    if (!d.keyboard.installed) return;
    pc::interrupts::disable(d.m);
    pc::interrupts::set_vector(d.m, KEYBOARD_VECTOR, d.keyboard.saved_vector);
    d.keyboard.installed = false;
    pc::interrupts::enable(d.m);
}

void keyboard_hook(pc::Machine& m, void* data) {
    DataArea& d = *static_cast<DataArea*>(data);
    const uint8_t scan = pc::ports::in(m, 0x60);
    // Only the latest event counts: 0x1E (press) gives 0, 0x9E (its release) gives 1, even if
    // another key is still down.
    d.keyboard.key_released = (scan & RELEASE_BIT) ? 1 : 0;
    if ((scan & ~RELEASE_BIT) == NUMLOCK_SCAN) {
        const uint8_t control = pc::ports::in(m, 0x61);
        // The old handler is not called for NumLock, so its duties fall here: pulse bit 7 to
        // acknowledge the key, then signal end of interrupt.
        pc::ports::out(m, 0x61, uint8_t(control | 0x80));
        pc::ports::out(m, 0x61, control);
        pc::ports::out(m, 0x20, 0x20);
        return;
    }
    d.keyboard.saved_vector.code(m, d.keyboard.saved_vector.data);
}

void wait_key_release(DataArea& d) {
    for (;;) {
        while (pc::bios::key_waiting(d.m)) pc::bios::read_key(d.m);
        if (d.keyboard.key_released != 0) return;
    }
}

void beep(DataArea& d) {
    pc::ports::out(d.m, 0x43, 0xB6);
    pc::ports::out(d.m, 0x42, uint8_t(BEEP_DIVISOR & 0xFF));
    pc::ports::out(d.m, 0x42, uint8_t(BEEP_DIVISOR >> 8));
    const uint8_t kept = pc::ports::in(d.m, 0x61);
    pc::ports::out(d.m, 0x61, uint8_t(kept | 0x03));
    pc::cpu::count_loop(d.m, BEEP_LOOP_TURNS);
    pc::ports::out(d.m, 0x61, kept);
}

}  // namespace kibo
