// SPDX-License-Identifier: GPL-3.0-or-later
// The one host of the in-process tests: a virtual clock, steps of input and
// checks that run where the program waits, and a record of the waits, the
// tones and the shutdowns, with a hook on each tone and on the shutdown for a
// test that wants more. Keys are the headless host's: a letter of `text` goes
// on the key the script's `key` names for it.
//
// A step runs at a time on the clock (the clock jumps there when the wait
// allows), at the program's next wait of any kind, or at its next key read
// with an empty buffer: there the steps run in order until one of them has
// given input, so a check stands before the key it precedes. A wait with no
// step due lets its time pass; a wait for a key that no step gives fails the
// test and ends the run (pc::end_program, GAVE_UP_EXIT) instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/headless/key_names.h"
#include "pc/host.h"
#include "pc/keyboard_input.h"
#include "pc/machine.h"

namespace support {

class FakeHost : public pc::Host {
public:
    using Step = std::function<void(pc::Machine&)>;
    struct Wait {
        pc::WaitReason reason;
        uint64_t at_us;
        uint64_t deadline_us;
    };

    // The exit code of a run the host gave up on.
    static constexpr int GAVE_UP_EXIT = 125;

    uint64_t now = 0;
    std::vector<Wait> waits;
    std::vector<std::pair<uint64_t, double>> tones;  // (time, hz) of each speaker change
    std::vector<int> shutdowns;                      // the exit codes the host was shut down with
    std::function<void(pc::Machine&, double hz)> on_speaker;
    std::function<void(pc::Machine&, int exit_code)> on_shutdown;

    // Where a step runs.
    void at(uint64_t time_us, Step step) {
        auto it = steps_.begin();
        while (it != steps_.end() && it->when == When::AT && it->time_us <= time_us) ++it;
        steps_.insert(it, {When::AT, time_us, std::move(step)});
    }
    void at_next_wait(Step step) { steps_.push_back({When::ANY_WAIT, 0, std::move(step)}); }
    void at_key_read(Step step) { steps_.push_back({When::KEY_READ, 0, std::move(step)}); }

    // Keys: a press or release at a time; a press, release or both at the next
    // wait; a key (with the character the host's layout gave) at the next key
    // read; a check at the next key read, before the key that follows it.
    void key_at(uint64_t time_us, uint8_t scan, bool pressed, bool extended = false) {
        at(time_us, [=](pc::Machine& m) { pc::keyboard::host_key(m, scan, pressed, extended); });
    }
    void press(uint8_t scan, bool extended = false) {
        at_next_wait([=](pc::Machine& m) { pc::keyboard::host_key(m, scan, true, extended); });
    }
    void release(uint8_t scan, bool extended = false) {
        at_next_wait([=](pc::Machine& m) { pc::keyboard::host_key(m, scan, false, extended); });
    }
    void tap(uint8_t scan, bool extended = false) {
        at_next_wait([=](pc::Machine& m) { tap_now(m, scan, extended); });
    }
    void key(uint8_t scan, bool extended = false) {
        at_key_read([=](pc::Machine& m) { tap_now(m, scan, extended); });
    }
    void character_key(uint8_t scan, uint8_t character) {
        at_key_read([=](pc::Machine& m) {
            pc::keyboard::host_key(m, scan, true, false, true, character);
            pc::keyboard::host_key(m, scan, false);
        });
    }
    void check(std::function<void()> f) {
        at_key_read([f = std::move(f)](pc::Machine&) { f(); });
    }
    // Letters, digits, blanks, '.' and '-', each on its US key at a key read.
    void text(const std::string& letters) {
        for (char c : letters) character_key(scan_of(c), uint8_t(c));
    }

    bool done() const { return steps_.empty(); }
    // How many times the speaker began to sound.
    int tones_started() const {
        int started = 0;
        double before = 0;
        for (const auto& [time, hz] : tones) {
            if (hz > 0 && before == 0) ++started;
            before = hz;
        }
        return started;
    }

    uint64_t now_us() override { return now; }

    void wait(pc::Machine& m, pc::WaitReason reason, uint64_t deadline_us) override {
        waits.push_back({reason, now, deadline_us});
        if (run_due_steps(m, reason, deadline_us)) return;
        if (deadline_us == UINT64_MAX) give_up(m, "the program waits for a key that no step gives");
        if (++idle_waits_ > MAX_IDLE_WAITS) give_up(m, "the program waits for something that never comes");
        if (deadline_us > now) now = deadline_us;
    }

    void speaker(pc::Machine& m, double hz) override {
        tones.emplace_back(now, hz);
        if (on_speaker) on_speaker(m, hz);
    }

    void shutdown(pc::Machine& m, int exit_code) override {
        shutdowns.push_back(exit_code);
        if (on_shutdown) on_shutdown(m, exit_code);
    }

private:
    enum class When : uint8_t { AT, ANY_WAIT, KEY_READ };
    struct Pending {
        When when;
        uint64_t time_us;
        Step run;
    };
    static constexpr int MAX_IDLE_WAITS = 1'000'000;
    std::deque<Pending> steps_;
    int idle_waits_ = 0;

    // The key the headless script's `key` names for the character.
    static uint8_t scan_of(char c) {
        const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        const std::string name = lower == ' ' ? "Space" : lower == '.' ? "Period" : lower == '-' ? "Minus"
                                                                                  : std::string(1, lower);
        if (const auto key = host::headless::parse_key_name(name)) return key->scan;
        ADD_FAILURE() << "no key for '" << c << "'";
        return 0;
    }

    static void tap_now(pc::Machine& m, uint8_t scan, bool extended) {
        pc::keyboard::host_key(m, scan, true, extended);
        pc::keyboard::host_key(m, scan, false, extended);
    }

    [[noreturn]] static void give_up(pc::Machine& m, const char* why) {
        ADD_FAILURE() << why;
        pc::end_program(m, GAVE_UP_EXIT);
    }

    Step take() {
        Step s = std::move(steps_.front().run);
        steps_.pop_front();
        return s;
    }

    // True when steps ran: the wait ends there.
    bool run_due_steps(pc::Machine& m, pc::WaitReason reason, uint64_t deadline_us) {
        if (steps_.empty()) return false;
        const Pending& first = steps_.front();
        if (first.when == When::AT) {
            if (first.time_us > deadline_us) return false;
            const uint64_t when = first.time_us;
            if (when > now) now = when;
            while (!steps_.empty() && steps_.front().when == When::AT && steps_.front().time_us == when) take()(m);
            return true;
        }
        if (first.when == When::ANY_WAIT && reason != pc::WaitReason::KeyRead) {
            take()(m);
            return true;
        }
        if (reason != pc::WaitReason::KeyRead) return false;
        while (!steps_.empty() && steps_.front().when != When::AT && !pc::keyboard::input_pending(m)) take()(m);
        return true;
    }
};

}  // namespace support

namespace kibo::testing {
using support::FakeHost;
}  // namespace kibo::testing
