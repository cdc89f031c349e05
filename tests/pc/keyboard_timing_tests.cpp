// SPDX-License-Identifier: GPL-3.0-or-later
// Keys in time: the waits of the keyboard service, typematic repeat, and the
// interrupt flag and end of interrupt that hold the keyboard interrupt back.
#include <gtest/gtest.h>

#include <vector>

#include "pc/bios/keyboard.h"
#include "pc/bios/time.h"
#include "pc/hw/cpu.h"
#include "pc/hw/interrupts.h"
#include "pc/hw/ports.h"
#include "pc/keyboard_input.h"
#include "pc/machine.h"
#include "pc_helpers.h"

namespace pc::testing {
namespace {

// Feeds scripted presses and releases to a machine and checks which keys the BIOS calls return, at
// which host time and after which waits. Keys enter in two ways: key_at schedules one on the fake
// host for a later time, and host_key queues one in the machine straight away. Queued bytes become
// keys in the buffer when the keyboard interrupt handler runs, at a waiting point or through
// deliver; read_key or drain then takes them out. Times are microseconds of host.now, which starts
// at 0.
constexpr uint8_t A = 0x1E, B = 0x30;
constexpr uint64_t DELAY = KeyboardState::REPEAT_DELAY_US, PERIOD = KeyboardState::REPEAT_PERIOD_US;

class KeyTiming : public ::testing::Test {
protected:
    // With the shift and lock flags cleared, scan code 1Eh reads as a small 'a' in the tests
    // below.
    KeyTiming() { bios::keyboard_flags(m) = 0; }
    // Declared before the machine, which is given its address, so the host is built first and
    // destroyed last.
    FakeHost host;
    Machine m{&host};
};

TEST_F(KeyTiming, ReadKeyWaitsForInputWithoutADeadline) {
    // Two seconds spans more than 36 timer ticks, so a wait that ended at the next tick would show
    // up in the list.
    host.key_at(2'000'000, A, true);
    EXPECT_EQ((KeyCode{'a', A}), bios::read_key(m));
    EXPECT_EQ(2'000'000u, host.now);
    // Without a recorded wait the loop below would pass without checking anything.
    ASSERT_FALSE(host.waits.empty());
    for (const auto& w : host.waits) {
        EXPECT_EQ(WaitReason::KeyRead, w.reason);
        EXPECT_EQ(UINT64_MAX, w.deadline_us);
    }
}

TEST_F(KeyTiming, ReadKeyAfterAReleaseOnlyWaitsOnForTheNextPress) {
    host.key_at(1'000, A, false);  // a release alone puts nothing in the buffer
    host.key_at(5'000, B, true);
    // The release at 1,000 ends the first wait, but the call has to wait again until B at 5,000.
    EXPECT_EQ((KeyCode{'b', B}), bios::read_key(m));
    EXPECT_EQ(5'000u, host.now);
}

TEST_F(KeyTiming, KeyTestWithAnEmptyBufferSleepsToTheNextTickAndSaysNo) {
    EXPECT_FALSE(bios::key_waiting(m));
    ASSERT_EQ(1u, host.waits.size());
    EXPECT_EQ(WaitReason::KeyTest, host.waits[0].reason);
    EXPECT_EQ(54'926u, host.waits[0].deadline_us);  // 65,536 / 1,193,182 s, rounded up
    EXPECT_EQ(54'926u, host.now);
}

TEST_F(KeyTiming, KeyArrivingDuringAKeyTestIsSeenByTheNextTest) {
    host.key_at(10'000, A, true);
    // The key that ends this wait does not change this call's answer; the caller learns of it from
    // the next call.
    EXPECT_FALSE(bios::key_waiting(m));
    EXPECT_EQ(10'000u, host.now) << "input ends the wait before the tick";
    const size_t waits = host.waits.size();
    EXPECT_TRUE(bios::key_waiting(m));
    EXPECT_EQ(waits, host.waits.size()) << "a waiting key is seen at once";
    EXPECT_TRUE(bios::key_waiting(m)) << "and stays in the buffer";
    EXPECT_EQ((KeyCode{'a', A}), bios::read_key(m));
}

// A test that reports no key must not let the program see that key's
// interrupt before it acts on the answer: a screen that empties the buffer
// until a release would throw away a key pressed as the screen appeared.
// A release that comes in at a test is there at once, with no wait.
TEST_F(KeyTiming, InputThatEndsAKeyTestsWaitIsRaisedAtTheNextLook) {
    static int interrupts_seen;
    static InterruptHandler bios;
    interrupts_seen = 0;
    bios = interrupts::get_vector(m, 0x09);
    interrupts::set_vector(m, 0x09, InterruptHandler{[](Machine& mm, void*) {
        ++interrupts_seen;
        bios.code(mm, bios.data);
    }, nullptr});
    host.key_at(10'000, A, true);
    host.key_at(20'000, A, false);
    EXPECT_FALSE(bios::key_waiting(m));
    EXPECT_EQ(0, interrupts_seen) << "the press waits for the next look";
    EXPECT_TRUE(bios::key_waiting(m));
    EXPECT_EQ(1, interrupts_seen);
    EXPECT_EQ((KeyCode{'a', A}), bios::read_key(m));
    EXPECT_FALSE(bios::key_waiting(m));  // sleeps until the release comes
    EXPECT_EQ(20'000u, host.now);
    const size_t waits = host.waits.size();
    EXPECT_FALSE(bios::key_waiting(m)) << "the release is no key";
    EXPECT_EQ(2, interrupts_seen);
    EXPECT_EQ(waits, host.waits.size()) << "a look that brought input does not wait";
    interrupts::set_vector(m, 0x09, bios);
}

TEST_F(KeyTiming, KeysQueuedByTheHostAreInTheBufferAtTheNextTest) {
    keyboard::host_key(m, A, true);
    EXPECT_TRUE(bios::key_waiting(m));
    EXPECT_TRUE(host.waits.empty());
}

TEST_F(KeyTiming, HeldKeyRepeatsAfterHalfASecondThenAboutElevenTimesASecond) {
    keyboard::host_key(m, A, true);
    std::vector<uint64_t> times;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((KeyCode{'a', A}), bios::read_key(m));
        times.push_back(host.now);
    }
    // The first read takes the press at once, the second waits out the delay, and the later ones
    // are a period apart.
    EXPECT_EQ((std::vector<uint64_t>{0, DELAY, DELAY + PERIOD, DELAY + 2 * PERIOD}), times);
    EXPECT_NEAR(10.9, 1e6 / double(PERIOD), 0.05);
}

TEST_F(KeyTiming, ReleaseStopsTheRepeatAndOnlyTheLastKeyPressedRepeats) {
    keyboard::host_key(m, A, true);
    // This comes before A's half second is over, so A does not repeat at all.
    host.key_at(200'000, B, true);     // B goes down while A is held
    host.key_at(800'000, B, false);    // B up before A: nothing repeats any more
    host.key_at(2'000'000, 0x2E, true);
    std::vector<KeyCode> keys;
    // The reads end at 0, 200, 700, 791.7, 2,000 and 2,500 ms. B's next repeat would be due at
    // about 883 ms, after its release at 800.
    for (int i = 0; i < 6; ++i) keys.push_back(bios::read_key(m));
    // B repeats from 700 ms (its own delay), at 700 and 791.7 ms.
    EXPECT_EQ((std::vector<KeyCode>{{'a', A}, {'b', B}, {'b', B}, {'b', B}, {'c', 0x2E}, {'c', 0x2E}}), keys);
    EXPECT_EQ(2'000'000 + DELAY, host.now);
}

TEST_F(KeyTiming, ASecondPressOfAKeyAlreadyDownIsIgnored) {
    keyboard::host_key(m, A, true);
    keyboard::host_key(m, A, true);  // a host's own auto-repeat
    deliver(m);
    EXPECT_EQ(1u, drain(m).size());
}

TEST_F(KeyTiming, RepeatsKeepTheHostsCharacter) {
    keyboard::host_key(m, 0x27, true, false, true, 0xA4);
    // Moving the clock by hand makes exactly one repeat due, so a single delivery brings the press
    // and its repeat.
    host.now = DELAY;
    deliver(m);
    EXPECT_EQ((std::vector<KeyCode>{{0xA4, 0x27}, {0xA4, 0x27}}), drain(m));
}

TEST_F(KeyTiming, AKeyHeldThroughABusyStretchFillsTheBufferAsInterruptsWould) {
    keyboard::host_key(m, A, true);
    // One press and about 18 repeats fall due in this time, more than the 15 keys that the buffer
    // holds.
    cpu::count_loop(m, 600'000);  // about 2.1 s of busy loop
    EXPECT_TRUE(keyboard::input_pending(m)) << "no interrupts during the loop";
    deliver(m);
    EXPECT_EQ(15u, drain(m).size());
}

TEST_F(KeyTiming, DisabledInterruptsHoldTheKeyboardBack) {
    interrupts::disable(m);
    keyboard::host_key(m, A, true);
    deliver(m);
    EXPECT_TRUE(keyboard::input_pending(m));
    EXPECT_TRUE(drain(m).empty());
    interrupts::enable(m);
    EXPECT_TRUE(drain(m).empty()) << "held back until the next waiting point";
    deliver(m);
    EXPECT_FALSE(keyboard::input_pending(m));
    EXPECT_EQ(1u, drain(m).size());
}

// A handler that takes the byte but never sends the end of interrupt: the
// interrupt controller raises no further keyboard interrupt.
TEST_F(KeyTiming, WithoutEndOfInterruptNoFurtherKeyboardInterruptComes) {
    // The handler is a plain function pointer, so its lambda can't capture a local counter. The
    // reset below keeps repeated runs in one process independent.
    static int calls;
    calls = 0;
    interrupts::set_vector(m, 0x09, InterruptHandler{[](Machine&, void*) { ++calls; }, nullptr});
    keyboard::host_key(m, A, true);
    keyboard::host_key(m, A, false);
    deliver(m);
    EXPECT_EQ(1, calls);
    EXPECT_TRUE(keyboard::input_pending(m));
    // Writing 20h to port 20h is the end of interrupt, which lets the release byte raise the
    // second call.
    ports::out(m, 0x20, 0x20);
    deliver(m);
    EXPECT_EQ(2, calls);
}

TEST_F(KeyTiming, AFloodOfKeysBeforeAWaitingPointStillBringsTheLastRelease) {
    // A tap is four bytes, E0 48 for the press and E0 C8 for the release, so the loop offers 160
    // bytes.
    for (int i = 0; i < 40; ++i) {
        keyboard::host_key(m, 0x48, true, true);
        keyboard::host_key(m, 0x48, false, true);
    }
    std::vector<uint8_t> last;
    // Records each byte and then passes the interrupt on to the BIOS handler, which still has to
    // decode the keys and send the end of interrupt.
    struct Spy {
        std::vector<uint8_t>* last;
        InterruptHandler bios;
    } spy{&last, interrupts::get_vector(m, 0x09)};
    interrupts::set_vector(m, 0x09, InterruptHandler{[](Machine& mm, void* data) {
        auto* s = static_cast<Spy*>(data);
        // This read comes before the BIOS handler's own, so it must leave the byte in place for
        // it.
        s->last->push_back(ports::in(mm, 0x60));
        s->bios.code(mm, s->bios.data);
    }, &spy});
    deliver(m);
    // The check two lines down indexes from the end and needs at least two bytes.
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(0xC8, last.back()) << "the keyboard's queue kept room for releases";
    EXPECT_EQ(0xE0, last[last.size() - 2]);
    EXPECT_EQ(size_t(KeyboardState::QUEUE - 8) / 4, drain(m).size()) << "presses fill the rest, 4 bytes a tap";
}

TEST(KeyTimingWithoutHost, AWaitWithNothingQueuedAbortsLoudly) {
    Machine m(nullptr);
    EXPECT_DEATH(bios::read_key(m), "key read with an empty key buffer needs a host");
    EXPECT_DEATH(bios::key_waiting(m), "key test with an empty key buffer needs a host");
    for (int read = 0; read < 3; ++read) bios::read_ticks(m);  // a tick's first reads need no wait
    EXPECT_DEATH(bios::read_ticks(m), "needs a host");
}

}  // namespace
}  // namespace pc::testing
