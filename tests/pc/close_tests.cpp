// Ending the program: a close request is handled at the next waiting point by
// the program's break handler, then the program ends; every end tells the
// device on the printer port once, before the host. The device also hears of
// each wait.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "pc/bios/keyboard.h"
#include "pc/bios/time.h"
#include "pc/dos/dos.h"
#include "pc/hw/cpu.h"
#include "pc/hw/interrupts.h"
#include "pc/machine.h"
#include "pc_helpers.h"
#include "support/recording_device.h"

namespace pc::testing {
namespace {

void break_handler(Machine& m, void*) {
    std::fprintf(stderr, "break handler with vector 09h %s\n",
                 interrupts::get_vector(m, 0x09).code == &bios::keyboard_interrupt ? "the BIOS's" : "changed");
}

MachineConfig with_printer(support::RecordingDevice& device) {
    MachineConfig config;
    config.printer = &device;
    return config;
}

TEST(Close, RunsTheBreakHandlerThenTellsTheDeviceAndTheHostAndExitsWithZero) {
    EXPECT_EXIT(
        {
            FakeHost host;
            support::RecordingDevice device;
            Machine m(&host, with_printer(device));
            interrupts::set_vector(m, interrupts::BREAK_VECTOR, InterruptHandler{break_handler, nullptr});
            host.at(1000, [](Machine& mm) { request_close(mm); });
            bios::read_key(m);
            std::fprintf(stderr, "still running\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "break handler with vector 09h the BIOS's\nprogram ends\nshutdown 0\n$");
}

// A break handler that ends the program through DOS (4Ch) chooses the code.
TEST(Close, ABreakHandlerThatTerminatesGivesItsExitCode) {
    EXPECT_EXIT(
        {
            FakeHost host;
            Machine m(&host);
            interrupts::set_vector(m, interrupts::BREAK_VECTOR,
                                   InterruptHandler{[](Machine& mm, void*) { dos::terminate(mm, 3); }, nullptr});
            host.at(1000, [](Machine& mm) { request_close(mm); });
            bios::read_key(m);
            std::exit(9);
        },
        ::testing::ExitedWithCode(3), "shutdown 3\n$");
}

TEST(Close, AProgramThatReturnsIsFinishedOnceWithItsCode) {
    FakeHost host;
    support::RecordingDevice device;
    Machine m(&host, with_printer(device));
    finish_program(m, 4);
    finish_program(m, 6);
    EXPECT_EQ(1, device.ends);
    EXPECT_EQ(std::vector<int>{4}, host.shutdowns);
}

TEST(Close, WithoutABreakHandlerTheProgramEndsAtTheNextWaitingPoint) {
    EXPECT_EXIT(
        {
            FakeHost host;
            Machine m(&host);
            request_close(m);
            std::fprintf(stderr, "before ");
            for (int read = 0; read < 3; ++read) bios::read_ticks(m);  // a tick's first reads do not wait
            std::fprintf(stderr, "after ");
            bios::read_ticks(m);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "before after shutdown 0");
}

TEST(Close, EndProgramUsesTheExitCode) {
    EXPECT_EXIT(
        {
            FakeHost host;
            support::RecordingDevice device;
            Machine m(&host, with_printer(device));
            end_program(m, 5);
        },
        ::testing::ExitedWithCode(5), "program ends\nshutdown 5\n$");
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
