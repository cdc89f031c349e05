// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard hook on vector 09h, the key-release wait and the beep, on a
// machine whose keyboard is driven by a fake host.
#include <gtest/gtest.h>

#include <memory>

#include "support/fake_host.h"
#include "pc/bios/keyboard.h"
#include "pc/hw/interrupts.h"
#include "pc/hw/ports.h"
#include "keyboard/keyboard_hook.h"
#include "sound/speaker.h"
#include "state/data_area.h"

namespace kibo {
namespace {

// Feeds scan codes straight into a machine with host_key and queues releases and clock steps on
// the fake host, which happen once the program waits. The fixture installs the hook before the
// test body runs. What the hook did is then read from outside: the keys the BIOS hands out, its
// flag byte, port 61h, and the tones the host recorded.
constexpr uint8_t SCAN_A = 0x1E, SCAN_B = 0x30, SCAN_ENTER = 0x1C, SCAN_NUMLOCK = 0x45;
constexpr uint8_t PAD_8 = 0x48, PAD_0 = 0x52, PAD_DOT = 0x53;

class KeyboardHookTest : public ::testing::Test {
protected:
    // The order of these members matters: the machine takes the host's address and the data area
    // is built on the machine, so each must outlive the one after it.
    testing::FakeHost host;
    pc::Machine m{&host};
    std::unique_ptr<DataArea> d = std::make_unique<DataArea>(m);
    void SetUp() override { install_keyboard_hook(*d); }
    // Queues a jump of the fake clock for the next wait, so it has to be called before the call
    // that is to do the waiting.
    void hold_for_us(uint64_t us) {
        host.at_next_wait([this, us](pc::Machine&) { host.now += us; });
    }
};

TEST_F(KeyboardHookTest, InstallAndRemoveSwapTheVectorAndSwitchNumLockOff) {
    // The fixture's own machine already carries the hook, so the BIOS handler can be read only
    // from a second one.
    pc::Machine fresh{&host};
    // 20h is the Num Lock bit; it is set first so that its clearing by the install can be seen.
    pc::bios::keyboard_flags(fresh) = 0x20;
    const pc::InterruptHandler bios = pc::interrupts::get_vector(fresh, 0x09);
    DataArea area(fresh);
    install_keyboard_hook(area);
    EXPECT_EQ((pc::InterruptHandler{keyboard_hook, &area}), pc::interrupts::get_vector(fresh, 0x09));
    EXPECT_EQ(0, pc::bios::keyboard_flags(fresh) & 0x20);
    EXPECT_EQ(1, area.keyboard.key_released);
    remove_keyboard_hook(area);
    EXPECT_EQ(bios, pc::interrupts::get_vector(fresh, 0x09));
}

TEST_F(KeyboardHookTest, NumLockIsSwallowedAndThePadStaysArrowsInsAndDel) {
    pc::keyboard::host_key(m, SCAN_NUMLOCK, true);
    pc::keyboard::host_key(m, SCAN_NUMLOCK, false);
    pc::keyboard::host_key(m, PAD_8, true);
    pc::keyboard::host_key(m, PAD_8, false);
    pc::keyboard::host_key(m, PAD_0, true);
    pc::keyboard::host_key(m, PAD_0, false);
    pc::keyboard::host_key(m, PAD_DOT, true);
    pc::keyboard::host_key(m, PAD_DOT, false);
    // Character 0 with the scan code is the arrow or editing key; with Num Lock on, these would
    // come as '8', '0' and '.'.
    EXPECT_EQ((pc::KeyCode{0, 0x48}), pc::bios::read_key(m));
    EXPECT_EQ((pc::KeyCode{0, 0x52}), pc::bios::read_key(m));
    EXPECT_EQ((pc::KeyCode{0, 0x53}), pc::bios::read_key(m));
    EXPECT_EQ(0, pc::bios::keyboard_flags(m) & 0x20);
    EXPECT_EQ(0, m.timer.port61 & 0x80) << "the acknowledge pulse ends with bit 7 clear";
}

TEST_F(KeyboardHookTest, HeldKeyKeepsTheWaitGoingUntilItIsReleased) {
    pc::keyboard::host_key(m, SCAN_ENTER, true);
    hold_for_us(2'000'000);  // long enough for typematic repeats
    // Queued behind the clock step, so the repeats come in before the release does.
    host.release(SCAN_ENTER);
    wait_key_release(*d);
    EXPECT_TRUE(host.done()) << "the wait ended before the release";
    EXPECT_EQ(1, d->keyboard.key_released);
    EXPECT_FALSE(pc::bios::key_waiting(m)) << "the repeats were thrown away";
}

TEST_F(KeyboardHookTest, KeyAlreadyReleasedOnlyEmptiesTheBuffer) {
    pc::keyboard::host_key(m, SCAN_A, true);
    pc::keyboard::host_key(m, SCAN_A, false);
    pc::keyboard::host_key(m, SCAN_B, true);
    pc::keyboard::host_key(m, SCAN_B, false);
    host.tap(SCAN_ENTER);  // sent while the wait waits: the next read sees it
    wait_key_release(*d);
    // The letters a and b went in earlier, so reading Enter first shows that the wait threw them
    // out.
    EXPECT_EQ('\r', pc::bios::read_key(m).character);
}

TEST_F(KeyboardHookTest, ReleaseOfTheFirstOfTwoHeldKeysEndsTheWait) {
    pc::keyboard::host_key(m, SCAN_A, true);
    pc::keyboard::host_key(m, SCAN_B, true);
    host.release(SCAN_A);
    wait_key_release(*d);
    // Queued after the wait has ended, so that B's repeats fall into read_key and are not emptied
    // out with the buffer.
    hold_for_us(1'000'000);
    EXPECT_EQ((pc::KeyCode{'b', SCAN_B}), pc::bios::read_key(m)) << "B still repeats";
}

TEST_F(KeyboardHookTest, ExtendedPrefixAloneDoesNotEndTheWait) {
    // The prefix E0h has bit 7 set, just as a release code has, so a hook that looked at that bit
    // alone would take it for a release.
    pc::keyboard::host_key(m, 0x48, true, true);  // the separate Up key, held
    hold_for_us(1'000'000);
    host.release(0x48, true);
    wait_key_release(*d);
    EXPECT_TRUE(host.done()) << "the wait ended on the E0h prefix";
    EXPECT_EQ(1, d->keyboard.key_released);
}

TEST_F(KeyboardHookTest, BeepSoundsAbout896HzForAboutAQuarterSecondAndEndsSilent) {
    const uint8_t before = pc::ports::in(m, 0x61);
    beep(*d);
    ASSERT_EQ(2u, host.tones.size());
    // The timer's clock of about 1,193,182 Hz divided by the divisor 1331 checked below gives
    // about 896.5 Hz.
    EXPECT_NEAR(896.4, host.tones[0].second, 0.5);
    EXPECT_EQ(0.0, host.tones[1].second);
    // The host notes each tone's start in microseconds; the second entry, of 0 Hz, is the moment
    // of silence.
    const double seconds = double(host.tones[1].first - host.tones[0].first) / 1e6;
    EXPECT_NEAR(0.234, seconds, 0.02);
    EXPECT_EQ(before, pc::ports::in(m, 0x61));
    EXPECT_EQ(1331, m.timer.divisor);
}

}  // namespace
}  // namespace kibo
