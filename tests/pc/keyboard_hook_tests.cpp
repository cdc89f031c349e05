// SPDX-License-Identifier: GPL-3.0-or-later
// A program's own keyboard interrupt handler on vector 09h, written as a PC
// program writes one: it sees every byte through port 60h, swallows NumLock
// by acknowledging the keyboard and ending the interrupt itself, and chains
// to the handler it replaced for everything else.
#include <gtest/gtest.h>

#include <vector>

#include "pc/bios/keyboard.h"
#include "pc/hw/interrupts.h"
#include "pc/hw/ports.h"
#include "pc/keyboard_input.h"
#include "pc/machine.h"
#include "pc_helpers.h"

namespace pc::testing {
namespace {

// Puts a program's handler in front of the BIOS one on the keyboard vector and checks what each of
// them gets. The fixture saves the old vector in the hook and installs hook_code with the hook as
// its data. For each byte, hook_code records it, then either finishes the interrupt alone for
// NumLock or calls the saved handler. The tests compare the recorded bytes with the key buffer and
// flags.
struct Hook {
    InterruptHandler saved;
    std::vector<uint8_t> seen;
    bool acknowledged_before_end = false;
};

void hook_code(Machine& m, void* data) {
    Hook& h = *static_cast<Hook*>(data);
    const uint8_t scan = ports::in(m, 0x60);
    h.seen.push_back(scan);
    // Masking off bit 7 catches the release, C5h, along with the press, 45h.
    if ((scan & 0x7F) == 0x45) {
        const uint8_t control = ports::in(m, 0x61);
        // Raising bit 7 and then writing the old value back acknowledges the byte and keeps the
        // speaker bits: 03h goes out as 83h, then 03h.
        ports::out(m, 0x61, uint8_t(control | 0x80));
        ports::out(m, 0x61, control);
        h.acknowledged_before_end = m.keyboard.data_acknowledged;
        // The BIOS handler is skipped on this path, so the end of interrupt must be sent here or
        // no further keyboard interrupt would come.
        ports::out(m, 0x20, 0x20);
        return;
    }
    h.saved.code(m, h.saved.data);
}

class ProgramHook : public ::testing::Test {
protected:
    ProgramHook() {
        bios::keyboard_flags(m) = 0;
        // Interrupts stay off while the vector is read and replaced, so no key can arrive halfway.
        interrupts::disable(m);
        hook.saved = interrupts::get_vector(m, 0x09);
        interrupts::set_vector(m, 0x09, InterruptHandler{hook_code, &hook});
        interrupts::enable(m);
    }
    // Declared before the machine, which is built with its address.
    FakeHost host;
    Machine m{&host};
    Hook hook;
};

TEST_F(ProgramHook, TheSavedHandlerIsTheBiosOwn) {
    EXPECT_EQ(&bios::keyboard_interrupt, hook.saved.code);
}

TEST_F(ProgramHook, ChainedKeysReachTheBufferAndTheHookSeesEveryByte) {
    keyboard::host_key(m, 0x1E, true);
    keyboard::host_key(m, 0x1E, false);
    keyboard::host_key(m, 0x48, true, true);
    keyboard::host_key(m, 0x48, false, true);
    deliver(m);
    EXPECT_EQ((std::vector<uint8_t>{0x1E, 0x9E, 0xE0, 0x48, 0xE0, 0xC8}), hook.seen);
    EXPECT_EQ((std::vector<KeyCode>{{'a', 0x1E}, {0x00, 0x48}}), drain(m));
    EXPECT_FALSE(m.interrupts.in_service) << "the BIOS ended each interrupt";
    EXPECT_TRUE(m.keyboard.data_acknowledged) << "and acknowledged each byte";
}

TEST_F(ProgramHook, SwallowedNumLockChangesNothingAndTheKeyboardGoesOn) {
    ports::out(m, 0x43, 0xB6);
    ports::out(m, 0x42, 0x33);
    ports::out(m, 0x42, 0x05);
    ports::out(m, 0x61, 0x03);  // a tone is sounding
    // Counted after the tone has started, so only changes made during key handling would show.
    const size_t tones = host.tones.size();
    keyboard::host_key(m, 0x45, true);
    keyboard::host_key(m, 0x45, false);
    keyboard::host_key(m, 0x48, true);  // the pad's 8 stays an arrow
    deliver(m);
    EXPECT_TRUE(hook.acknowledged_before_end);
    EXPECT_EQ(0, bios::keyboard_flags(m) & 0x20);
    EXPECT_EQ((std::vector<KeyCode>{{0x00, 0x48}}), drain(m));
    EXPECT_EQ(0x03, ports::in(m, 0x61)) << "port 61h reads back what was written last";
    EXPECT_EQ(tones, host.tones.size()) << "acknowledging leaves the speaker alone";
}

TEST_F(ProgramHook, PutBackTheBiosHandlerSeesKeysAsBefore) {
    interrupts::disable(m);
    interrupts::set_vector(m, 0x09, hook.saved);
    interrupts::enable(m);
    keyboard::host_key(m, 0x45, true);
    keyboard::host_key(m, 0x45, false);
    deliver(m);
    EXPECT_TRUE(hook.seen.empty());
    EXPECT_EQ(0x20, bios::keyboard_flags(m) & 0x20) << "NumLock reaches the BIOS again";
}

}  // namespace
}  // namespace pc::testing
