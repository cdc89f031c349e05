// SPDX-License-Identifier: GPL-3.0-or-later
// A keep request: the program's keep handler runs once at the next waiting
// point, and the program carries on where it waited.
#include <gtest/gtest.h>

#include "pc/bios/keyboard.h"
#include "pc/hw/interrupts.h"
#include "pc/machine.h"
#include "pc/scan_codes.h"
#include "pc_helpers.h"

namespace pc::testing {
namespace {

struct Keeps {
    FakeHost* host = nullptr;
    int count = 0;
    size_t waits_then = 0;
};

void count_keep(Machine&, void* data) {
    auto& keeps = *static_cast<Keeps*>(data);
    ++keeps.count;
    keeps.waits_then = keeps.host->waits.size();
}

TEST(Keep, RunsTheHandlerOnceAtTheNextWaitAndTheProgramCarriesOn) {
    FakeHost host;
    Machine m(&host);
    Keeps keeps{&host};
    interrupts::set_vector(m, interrupts::KEEP_VECTOR, InterruptHandler{count_keep, &keeps});
    host.at(1000, [](Machine& mm) {
        request_keep(mm);
        request_keep(mm);  // asked twice before it ran: one keep
    });
    host.key(scan::F1);
    EXPECT_EQ(scan::F1, bios::read_key(m).scan) << "the read waited on for its key";
    EXPECT_EQ(1, keeps.count);
    EXPECT_GE(keeps.waits_then, 1u) << "the handler ran at a waiting point";
    EXPECT_GT(host.waits.size(), keeps.waits_then) << "and the read waited again after it";
    EXPECT_TRUE(host.shutdowns.empty());
}

TEST(Keep, WithoutAHandlerNothingHappens) {
    FakeHost host;
    Machine m(&host);
    host.at(1000, [](Machine& mm) { request_keep(mm); });
    host.key(scan::F2);
    EXPECT_EQ(scan::F2, bios::read_key(m).scan);
    EXPECT_TRUE(host.shutdowns.empty());
}

}  // namespace
}  // namespace pc::testing
