// Ending the program from outside: a close request is handled at the next
// waiting point by the program's break handler, then the program ends.
#include <gtest/gtest.h>

#include <cstdio>

#include "pc/bios/keyboard.h"
#include "pc/bios/time.h"
#include "pc/hw/interrupts.h"
#include "pc/machine.h"
#include "pc_helpers.h"

namespace pc::testing {
namespace {

void break_handler(Machine& m, void*) {
    std::fprintf(stderr, "break handler with vector 09h %s\n",
                 interrupts::get_vector(m, 0x09).code == &bios::keyboard_interrupt ? "the BIOS's" : "changed");
}

TEST(Close, RunsTheBreakHandlerThenShutsTheHostDownAndExitsWithZero) {
    EXPECT_EXIT(
        {
            FakeHost host;
            Machine m(&host);
            interrupts::set_vector(m, interrupts::BREAK_VECTOR, InterruptHandler{break_handler, nullptr});
            host.at(1000, [](Machine& mm) { request_close(mm); });
            bios::read_key(m);
            std::fprintf(stderr, "still running\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "break handler with vector 09h the BIOS's\nshutdown 0\n$");
}

TEST(Close, WithoutABreakHandlerTheProgramEndsAtTheNextWaitingPoint) {
    EXPECT_EXIT(
        {
            FakeHost host;
            Machine m(&host);
            request_close(m);
            std::fprintf(stderr, "before ");
            bios::read_ticks(m);  // a first read does not wait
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
            Machine m(&host);
            end_program(m, 5);
        },
        ::testing::ExitedWithCode(5), "shutdown 5");
}

}  // namespace
}  // namespace pc::testing
