// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program: a close request is handled at the next waiting point by
// the program's break handler, then the run ends and returns its code; every
// end tells the device on the printer port once, before the host. The device
// also hears of each wait.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "pc/bios/keyboard.h"
#include "pc/bios/time.h"
#include "pc/dos/dos.h"
#include "pc/hw/cpu.h"
#include "pc/hw/interrupts.h"
#include "pc/machine.h"
#include "pc_helpers.h"
#include "support/recording_device.h"
#include "support/story_machine.h"

namespace pc::testing {
namespace {

void break_handler(Machine& m, void*) {
    std::fprintf(stderr, "break handler with vector 09h %s\n",
                 interrupts::get_vector(m, 0x09).code == &bios::keyboard_interrupt ? "the BIOS's" : "changed");
}

MachineConfig with_printer(support::RecordingDevice& device) { return support::with_printer({}, device); }

// Says the host's shutdown on standard error, after the break handler's and
// the device's lines.
void tell_shutdown(FakeHost& host) {
    host.on_shutdown = [](Machine&, int exit_code) { std::fprintf(stderr, "shutdown %d\n", exit_code); };
}

// Runs `program` on `m` and gives what went to standard error meanwhile.
std::string run_and_tell(Machine& m, int& exit_code, const std::function<int()>& program) {
    ::testing::internal::CaptureStderr();
    exit_code = run(m, program);
    return ::testing::internal::GetCapturedStderr();
}

[[noreturn]] int read_keys_for_ever(Machine& m) {
    for (;;) bios::read_key(m);
}

TEST(Close, RunsTheBreakHandlerThenTellsTheDeviceAndTheHostAndTheRunReturnsZero) {
    FakeHost host;
    tell_shutdown(host);
    support::RecordingDevice device;
    Machine m(&host, with_printer(device));
    interrupts::set_vector(m, interrupts::BREAK_VECTOR, InterruptHandler{break_handler, nullptr});
    host.at(1000, [](Machine& mm) { request_close(mm); });
    int code = -1;
    const std::string told = run_and_tell(m, code, [&] { return read_keys_for_ever(m); });
    EXPECT_EQ(0, code);
    EXPECT_EQ("break handler with vector 09h the BIOS's\nprogram ends\nshutdown 0\n", told);
}

// A break handler that ends the program through DOS (4Ch) chooses the code.
TEST(Close, ABreakHandlerThatTerminatesGivesItsExitCode) {
    FakeHost host;
    tell_shutdown(host);
    Machine m(&host);
    interrupts::set_vector(m, interrupts::BREAK_VECTOR,
                           InterruptHandler{[](Machine& mm, void*) { dos::terminate(mm, 3); }, nullptr});
    host.at(1000, [](Machine& mm) { request_close(mm); });
    int code = -1;
    EXPECT_EQ("shutdown 3\n", run_and_tell(m, code, [&] { return read_keys_for_ever(m); }));
    EXPECT_EQ(3, code);
}

TEST(Close, AProgramThatReturnsIsFinishedOnceWithItsCode) {
    FakeHost host;
    support::RecordingDevice device;
    Machine m(&host, with_printer(device));
    EXPECT_EQ(4, run(m, [] { return 4; }));
    finish_program(m, 6);
    EXPECT_EQ(1, device.ends);
    EXPECT_EQ(std::vector<int>{4}, host.shutdowns);
}

TEST(Close, WithoutABreakHandlerTheProgramEndsAtTheNextWaitingPoint) {
    FakeHost host;
    tell_shutdown(host);
    Machine m(&host);
    request_close(m);
    int code = -1;
    const std::string told = run_and_tell(m, code, [&] {
        std::fprintf(stderr, "before ");
        for (int read = 0; read < 3; ++read) bios::read_ticks(m);  // a tick's first reads do not wait
        std::fprintf(stderr, "after ");
        bios::read_ticks(m);
        std::fprintf(stderr, "still running ");
        return 3;
    });
    EXPECT_EQ(0, code);
    EXPECT_EQ("before after shutdown 0\n", told);
}

// A host that gives up ends the run with its code, from a wait or from its
// shutdown (where it replaces the program's own), and the device is told
// once either way.
TEST(Close, EndProgramEndsTheRunWithItsCode) {
    {
        FakeHost host;
        tell_shutdown(host);
        support::RecordingDevice device;
        Machine m(&host, with_printer(device));
        host.at(1000, [](Machine& mm) { end_program(mm, 5); });
        int code = -1;
        EXPECT_EQ("program ends\nshutdown 5\n", run_and_tell(m, code, [&] { return read_keys_for_ever(m); }));
        EXPECT_EQ(5, code);
        EXPECT_EQ(1, device.ends);
    }
    {
        FakeHost host;
        host.on_shutdown = [](Machine& mm, int) { end_program(mm, 2); };
        support::RecordingDevice device;
        Machine m(&host, with_printer(device));
        EXPECT_EQ(2, run(m, [] { return 7; }));
        EXPECT_EQ(std::vector<int>{7}, host.shutdowns);
        EXPECT_EQ(1, device.ends);
    }
}

TEST(Waiting, TheDeviceHearsOfEachWaitOnTheHostWithItsTimeAndReason) {
    FakeHost host;
    support::RecordingDevice device;
    Machine m(&host, with_printer(device));
    host.key_at(1000, 0x1E, true);
    bios::read_key(m);  // one wait, at 0, for the key that comes at 1000
    ASSERT_EQ(1u, device.waits.size());
    EXPECT_EQ(0u, device.waits[0].now_us);
    EXPECT_EQ(WaitReason::KeyRead, device.waits[0].reason);

    EXPECT_FALSE(bios::key_waiting(m)) << "the release came, no key";
    EXPECT_EQ(WaitReason::KeyTest, device.waits.back().reason);
    for (int read = 0; read < 4; ++read) bios::read_ticks(m);  // the fourth read of a tick waits for the next
    EXPECT_EQ(WaitReason::TickRead, device.waits.back().reason);
    const size_t before = device.waits.size();
    cpu::count_loop(m, 65536);
    ASSERT_GT(device.waits.size(), before);
    EXPECT_EQ(WaitReason::Delay, device.waits.back().reason);
    EXPECT_EQ(host.waits.size(), device.waits.size()) << "every wait on the host, and only those";
    for (size_t i = 0; i < host.waits.size(); ++i) EXPECT_EQ(host.waits[i].at_us, device.waits[i].now_us);
}

}  // namespace
}  // namespace pc::testing
