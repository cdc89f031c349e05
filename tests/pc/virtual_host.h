// A host for the platform's tests: a virtual clock that waits move, input
// scheduled at times on that clock, and a record of the waits and tones.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "pc/bios/keyboard_buffer.h"
#include "pc/host.h"
#include "pc/keyboard_input.h"
#include "pc/machine.h"

namespace pc {

inline void PrintTo(const KeyCode& k, std::ostream* os) {
    char text[24];
    std::snprintf(text, sizeof text, "%02Xh/%02Xh", k.character, k.scan);
    *os << text;
}

}  // namespace pc

namespace pc::testing {

class VirtualHost : public Host {
public:
    struct Wait {
        WaitReason reason;
        uint64_t at_us;
        uint64_t deadline_us;
    };

    uint64_t now = 0;
    std::multimap<uint64_t, std::function<void(Machine&)>> events;
    std::vector<Wait> waits;
    std::vector<std::pair<uint64_t, double>> tones;

    void at(uint64_t time_us, std::function<void(Machine&)> event) { events.emplace(time_us, std::move(event)); }
    void key_at(uint64_t time_us, uint8_t scan, bool pressed, bool extended = false) {
        at(time_us, [=](Machine& m) { keyboard::host_key(m, scan, pressed, extended); });
    }

    uint64_t now_us() override { return now; }

    // Delivers the next scheduled input if it comes by the deadline, else
    // moves the clock to the deadline.
    void wait(Machine& m, WaitReason reason, uint64_t deadline_us) override {
        waits.push_back({reason, now, deadline_us});
        if (!events.empty() && events.begin()->first <= deadline_us) {
            const uint64_t when = events.begin()->first;
            if (when > now) now = when;
            while (!events.empty() && events.begin()->first == when) {
                auto event = std::move(events.begin()->second);
                events.erase(events.begin());
                event(m);
            }
            return;
        }
        if (deadline_us == UINT64_MAX) {
            ADD_FAILURE() << "waiting for input that never comes";
            std::abort();
        }
        if (deadline_us > now) now = deadline_us;
    }

    void speaker(Machine&, double hz) override { tones.emplace_back(now, hz); }
    void shutdown(Machine&, int exit_code) override { std::fprintf(stderr, "shutdown %d\n", exit_code); }
};

// Hands the keyboard's queued bytes to the interrupt handler, as a waiting
// point does, without waiting.
inline void deliver(Machine& m) { pump(m, WaitReason::KeyTest, 0); }

// Everything in the BIOS key buffer, oldest first, emptying it.
inline std::vector<KeyCode> drain(Machine& m) {
    std::vector<KeyCode> keys;
    KeyCode k;
    while (bios::key_buffer::take(m, k)) keys.push_back(k);
    return keys;
}

}  // namespace pc::testing
