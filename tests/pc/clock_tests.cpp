// SPDX-License-Identifier: GPL-3.0-or-later
// Time on the PC: the BIOS tick count, busy loops paced to the 4.77 MHz
// processor, and the speaker's tone from timer channel 2.
#include <gtest/gtest.h>

#include "pc/bios/time.h"
#include "pc/hw/cpu.h"
#include "pc/hw/interrupts.h"
#include "pc/hw/ports.h"
#include "pc/keyboard_input.h"
#include "pc/machine.h"
#include "pc_helpers.h"

namespace pc::testing {
namespace {

// In microseconds, the unit of the fake host's clock.
constexpr uint64_t SECOND = 1'000'000, HOUR = 3600 * SECOND;

MachineConfig booted_at(uint32_t ticks) {
    MachineConfig c;
    c.boot_ticks = ticks;
    return c;
}

TEST(Ticks, CountAboutEighteenPointTwoASecondFromTheBootTime) {
    FakeHost host;
    host.now = 7 * SECOND;  // the host clock need not start at zero
    Machine m(&host, booted_at(1000));
    EXPECT_EQ(1000u, bios::read_ticks(m).ticks);
    host.now += SECOND;
    EXPECT_EQ(1018u, bios::read_ticks(m).ticks);
    // Brings the time since boot to exactly one hour: 3600 * 18.2065 is 65,543.3 ticks.
    host.now += HOUR - SECOND;
    EXPECT_EQ(1000u + 65'543u, bios::read_ticks(m).ticks);  // 1007h ticks an hour
}

TEST(Ticks, WrapAtMidnightWithTheFlagReportedOnce) {
    FakeHost host;
    Machine m(&host, booted_at(bios::TICKS_PER_DAY - 2));
    EXPECT_EQ(bios::TICKS_PER_DAY - 2, bios::read_ticks(m).ticks);
    // 54,926 is the tick length rounded up, so three of them are just past the third tick: the
    // count goes from two before midnight to one before, to 0, to 1.
    host.now = 3 * 54'926;
    const TimeOfDay after = bios::read_ticks(m);
    EXPECT_EQ(1u, after.ticks);
    EXPECT_EQ(1, after.midnight);
    // Now 1,164,778 microseconds since boot, or 21 whole ticks; two of them belong to the old day,
    // which leaves 19. The earlier read has already cleared the flag.
    host.now += SECOND;
    const TimeOfDay later = bios::read_ticks(m);
    EXPECT_EQ(19u, later.ticks);
    EXPECT_EQ(0, later.midnight);
}

// The first three reads of a tick return at once (the end of one wait, the
// start of the next and its first test); the fourth watches the clock.
TEST(Ticks, TheFourthReadOfATickSleepsToTheNextAndReturnsWhatItFound) {
    FakeHost host;
    Machine m(&host, booted_at(500));
    for (int read = 1; read <= 3; ++read) {
        EXPECT_EQ(500u, bios::read_ticks(m).ticks) << "read " << read;
        EXPECT_TRUE(host.waits.empty()) << "read " << read;
    }
    EXPECT_EQ(500u, bios::read_ticks(m).ticks);
    ASSERT_EQ(1u, host.waits.size());
    EXPECT_EQ(WaitReason::TickRead, host.waits[0].reason);
    // The first whole microsecond of the next tick, so the sleep cannot end while the old tick
    // still counts.
    EXPECT_EQ(54'926u, host.waits[0].deadline_us);
    EXPECT_EQ(501u, bios::read_ticks(m).ticks);
    EXPECT_EQ(1u, host.waits.size()) << "a new tick is returned at once";
}

TEST(Ticks, PollingUntilATickCountGoesByWaitsOncePerTick) {
    FakeHost host;
    Machine m(&host);
    const uint32_t start = bios::read_ticks(m).ticks;
    // The loop ends only because the reads that wait move the fake clock on. 91 ticks take 91 /
    // 18.2065 = 5.0 seconds, with at most one wait a tick and one to spare.
    while (bios::read_ticks(m).ticks < start + 91) {
    }
    EXPECT_NEAR(5.0, double(host.now) / SECOND, 0.06);
    EXPECT_LE(host.waits.size(), 92u);
}

TEST(Ticks, MidnightPassingDuringAWaitIsReportedByTheNextRead) {
    FakeHost host;
    Machine m(&host, booted_at(bios::TICKS_PER_DAY - 1));
    // Uses up the three reads that return at once, so the next one waits.
    for (int read = 0; read < 3; ++read) bios::read_ticks(m);
    const TimeOfDay found = bios::read_ticks(m);  // waits into the new day
    // The count and the flag both date from before the wait. A flag given with the old count would
    // put the program a day ahead.
    EXPECT_EQ(bios::TICKS_PER_DAY - 1, found.ticks);
    EXPECT_EQ(0, found.midnight);
    const TimeOfDay next = bios::read_ticks(m);
    EXPECT_EQ(0u, next.ticks);
    EXPECT_EQ(1, next.midnight);
}

TEST(BusyLoop, TakesSeventeenCyclesATurnOfTheHostClock) {
    FakeHost host;
    Machine m(&host);
    // 65,536 * 17 = 1,114,112 cycles, which at 4.7727 MHz take 0.2334 seconds.
    cpu::count_loop(m, 65'536);
    EXPECT_NEAR(0.2334, double(host.now) / SECOND, 0.0005);
    for (const auto& w : host.waits) EXPECT_EQ(WaitReason::Delay, w.reason);
}

TEST(BusyLoop, ShortLoopsAddUpAndArePaidInFewWaits) {
    FakeHost host;
    Machine m(&host);
    for (int i = 0; i < 1000; ++i) cpu::count_loop(m, 100);  // 356 ms in all
    EXPECT_NEAR(0.3562, double(host.now) / SECOND, 0.0015);
    // One loop takes 0.356 ms. Waiting in each would make 1000 waits; the limit allows about one
    // per millisecond.
    EXPECT_LE(host.waits.size(), 360u);
}

TEST(BusyLoop, InputDuringTheLoopWaitsForTheNextWaitingPoint) {
    FakeHost host;
    Machine m(&host);
    // The handler is a plain function pointer and cannot capture, so the count is static. It is
    // set to 0 below because it outlives a repeated run of the test.
    static int interrupts_seen;
    interrupts_seen = 0;
    const InterruptHandler bios = interrupts::get_vector(m, 0x09);
    // Comes at 100 ms, well inside a loop of 233 ms.
    host.key_at(100'000, 0x1E, true);
    interrupts::set_vector(m, 0x09, InterruptHandler{[](Machine& mm, void*) {
        ++interrupts_seen;
        // Tells the interrupt controller that the interrupt has been handled.
        ports::out(mm, 0x20, 0x20);
    }, nullptr});
    cpu::count_loop(m, 65'536);
    EXPECT_EQ(0, interrupts_seen);
    EXPECT_GE(host.now, 233'000u) << "input does not cut the loop short";
    deliver(m);
    EXPECT_EQ(1, interrupts_seen);
    interrupts::set_vector(m, 0x09, bios);
}

// Drives the speaker through its ports alone. The host records each change of tone, with the
// frequency in `second` and 0.0 for silence.
class Speaker : public ::testing::Test {
protected:
    // B6h selects channel 2, low byte then high byte, square wave. The order of the two writes
    // matters: 1331 is 0533h and goes out as 33h, 05h.
    void program(uint16_t divisor) {
        ports::out(m, 0x43, 0xB6);
        ports::out(m, 0x42, uint8_t(divisor & 0xFF));
        ports::out(m, 0x42, uint8_t(divisor >> 8));
    }
    // Declared before the machine, which holds its address and must be destroyed first.
    FakeHost host;
    Machine m{&host};
};

TEST_F(Speaker, SoundsTheChannelsToneWhileBothGateBitsAreSet) {
    program(1331);
    EXPECT_TRUE(host.tones.empty()) << "the gate is still closed";
    // Port 61h has other bits besides the speaker's two, so they are read and written back as they
    // were.
    const uint8_t kept = ports::in(m, 0x61);
    ports::out(m, 0x61, uint8_t(kept | 0x03));
    ports::out(m, 0x61, kept);
    ASSERT_EQ(2u, host.tones.size());
    // 1,193,182 Hz / 1331 = 896.45 Hz.
    EXPECT_NEAR(896.4, host.tones[0].second, 0.1);
    EXPECT_EQ(0.0, host.tones[1].second);
}

TEST_F(Speaker, ANewCountChangesTheToneOnlyOnceBothBytesAreIn) {
    program(1331);
    ports::out(m, 0x61, 0x03);
    ports::out(m, 0x43, 0xB6);
    ports::out(m, 0x42, 0x00);
    // Half a count must leave the old tone sounding; otherwise a stray pitch would be heard
    // between the two writes.
    EXPECT_EQ(1u, host.tones.size());
    ports::out(m, 0x42, 0x10);  // 1000h
    ASSERT_EQ(2u, host.tones.size());
    EXPECT_NEAR(291.3, host.tones[1].second, 0.1);
}

TEST_F(Speaker, IsSilentWithOneGateBitOrNoCount) {
    ports::out(m, 0x61, 0x03);  // channel never programmed
    program(1331);
    ports::out(m, 0x61, 0x01);
    ports::out(m, 0x61, 0x02);
    // With the gate open, programming the count starts the first tone. Writing 01h ends it, and
    // 02h adds no entry because the speaker is silent already.
    ASSERT_EQ(2u, host.tones.size());
    EXPECT_GT(host.tones[0].second, 0.0);
    EXPECT_EQ(0.0, host.tones[1].second);
}

TEST_F(Speaker, OtherChannelsCommandsLeaveChannelTwoAlone) {
    program(1331);
    // The top two bits of the command name the channel. Here they are 0, so channel 2 keeps its
    // count.
    ports::out(m, 0x43, 0x36);  // channel 0
    ports::out(m, 0x61, 0x03);
    ASSERT_EQ(1u, host.tones.size());
    EXPECT_NEAR(896.4, host.tones[0].second, 0.1);
}

}  // namespace
}  // namespace pc::testing
