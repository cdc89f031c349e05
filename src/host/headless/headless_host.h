// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host: the PC on a virtual clock with no window and no sound,
// driven by a script of what a person does (script.h). Input is taken from the
// script only when the program waits for the person (a key read with an empty
// buffer, or a key test or tick read that finds nothing new), one key or one
// character at each such wait; the program's next call sees it. Commands that
// only look run once the program has taken every input so far and waits again
// (a key read with nothing to read, or a wait a clock tick after the last
// input), so they see what the last key did; those still left when the
// program ends run at its end, on the last screen. The end of the script is a
// window-close request.
//
// Use:
//     auto parsed = host::headless::parse_script(text);
//     host::headless::HeadlessHost host(parsed.script, std::cout, config);
//     pc::Machine m(&host, {.directory = dir, .boot_ticks = host.start_ticks()});
//     const int code = pc::run(m, [&] { return program(m); });
// However the program ends (QUIT, a close, the end of the script, a script
// that cannot be carried out), the run returns its exit code.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/headless/screen_text.h"
#include "host/headless/script.h"
#include "pc/bios/time.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace host::headless {

using pc::bios::ticks_in_us;
using pc::bios::us_in_ticks;

// 08:00 in ticks of the time-of-day clock.
constexpr uint32_t EIGHT_O_CLOCK_TICKS = uint32_t(ticks_in_us(8ull * 3600 * 1'000'000));
static_assert(EIGHT_O_CLOCK_TICKS == 524'347);

// The exit code of a run whose script could not be carried out: a screenshot
// that cannot be written, or a program that goes on waiting after the close.
constexpr int SCRIPT_FAILED_EXIT = 2;

struct HeadlessConfig {
    uint32_t start_ticks = EIGHT_O_CLOCK_TICKS;  // time of day when the PC starts
    BigFontView big_font;                        // read back by `screen`
    std::string script_name = "script";          // for messages
    std::string program_name = "headless";       // in front of them (main gives the build's)
    // Virtual time the program may keep running after the close request.
    uint64_t close_limit_us = us_in_ticks(65'536);  // an hour
};

// The most speaker changes kept between two `sounds`; later ones are counted.
constexpr size_t MAX_SOUND_CHANGES = 65'536;

struct SoundChange {
    uint64_t tick;  // ticks since the virtual clock started
    double hz;      // 0: silent
};

class HeadlessHost final : public pc::Host {
public:
    HeadlessHost(Script script, std::ostream& out, HeadlessConfig config = {});

    uint64_t now_us() override { return now_us_; }
    void wait(pc::Machine& m, pc::WaitReason reason, uint64_t deadline_us) override;
    void speaker(pc::Machine& m, double hz) override;
    void shutdown(pc::Machine& m, int exit_code) override;

    uint32_t start_ticks() const { return config_.start_ticks; }
    bool script_done() const { return next_ >= script_.commands.size(); }
    bool close_requested() const { return close_sent_; }
    uint64_t ticks_since_start() const { return ticks_in_us(now_us_); }
    // The speaker's changes since the last `sounds`, at most MAX_SOUND_CHANGES.
    const std::vector<SoundChange>& sound_changes() const { return sounds_; }

private:
    Script script_;
    std::ostream& out_;
    HeadlessConfig config_;
    uint64_t now_us_ = 0;
    size_t next_ = 0;        // the next command
    size_t part_ = 0;        // the next key or character of that command
    bool waiting_ = false;   // a `wait` is in progress until `wait_until_us_`
    uint64_t wait_until_us_ = 0;
    bool close_sent_ = false;
    uint64_t close_at_us_ = 0;
    uint64_t waits_since_close_ = 0;
    std::vector<SoundChange> sounds_;  // not told yet
    uint64_t sounds_dropped_ = 0;      // changes past MAX_SOUND_CHANGES, not kept
    uint64_t last_input_tick_ = 0;  // the tick at which the last input went to the program
    bool failed_ = false;

    void advance_to(uint64_t us) { if (us > now_us_) now_us_ = us; }
    void pass_busy_time(pc::Machine& m, uint64_t deadline_us);
    void start_wait(const Command& c);
    bool finish_wait(uint64_t deadline_us);
    bool send_next_part(pc::Machine& m, const Command& c);
    bool settled(pc::WaitReason reason) const;
    void look(pc::Machine& m, const Command& c);
    void after_script(pc::Machine& m, uint64_t deadline_us);
    [[noreturn]] void fail(pc::Machine& m, int line, const std::string& message);
};

}  // namespace host::headless
