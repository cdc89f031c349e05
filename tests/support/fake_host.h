// A host for in-process tests: a virtual clock, a list of input steps handed
// over one at each wait, and a record of the speaker.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "pc/host.h"
#include "pc/keyboard_input.h"
#include "pc/machine.h"

namespace kibo::testing {

class FakeHost : public pc::Host {
public:
    uint64_t now = 0;
    std::deque<std::function<void(pc::Machine&)>> steps;
    std::vector<std::pair<uint64_t, double>> tones;
    int idle_waits = 0;

    void press(uint8_t scan, bool extended = false) {
        steps.push_back([=](pc::Machine& m) { pc::keyboard::host_key(m, scan, true, extended); });
    }
    void release(uint8_t scan, bool extended = false) {
        steps.push_back([=](pc::Machine& m) { pc::keyboard::host_key(m, scan, false, extended); });
    }
    void tap(uint8_t scan, bool extended = false) {
        steps.push_back([=](pc::Machine& m) {
            pc::keyboard::host_key(m, scan, true, extended);
            pc::keyboard::host_key(m, scan, false, extended);
        });
    }

    uint64_t now_us() override { return now; }
    void wait(pc::Machine& m, pc::WaitReason, uint64_t deadline_us) override {
        if (!steps.empty()) {
            auto step = std::move(steps.front());
            steps.pop_front();
            step(m);
            return;
        }
        if (deadline_us == UINT64_MAX || ++idle_waits > 100000) {
            ADD_FAILURE() << "the program waits for input that never comes";
            std::abort();
        }
        now = deadline_us;
    }
    void speaker(pc::Machine&, double hz) override { tones.emplace_back(now, hz); }
    void shutdown(pc::Machine&, int) override {}
};

}  // namespace kibo::testing
