// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host's wait model: the script is read only where the program
// waits for the person, and time moves only as the program's waits and the
// script's `wait` commands say.
#include "host/headless/headless_host.h"

#include <cmath>
#include <cstdio>

#include "host/headless/screenshot.h"
#include "pc/display.h"
#include "pc/keyboard_input.h"
#include "pc/machine.h"

namespace host::headless {
namespace {

constexpr uint64_t MAX_WAITS_AFTER_CLOSE = 1'000'000;

struct ModifierKey {
    uint8_t bit;
    uint8_t scan;
};
// The left modifier keys, pressed around a modified key.
constexpr ModifierKey MODIFIER_KEYS[] = {
    {MOD_CTRL, pc::scan::CTRL}, {MOD_ALT, pc::scan::ALT}, {MOD_SHIFT, pc::scan::LEFT_SHIFT}};

void press_stroke(pc::Machine& m, const KeyStroke& k) {
    for (const ModifierKey& mod : MODIFIER_KEYS)
        if (k.modifiers & mod.bit) pc::keyboard::host_key(m, mod.scan, true);
    pc::keyboard::host_key(m, k.scan, true, k.extended);
}

void release_stroke(pc::Machine& m, const KeyStroke& k) {
    pc::keyboard::host_key(m, k.scan, false, k.extended);
    for (auto it = std::rbegin(MODIFIER_KEYS); it != std::rend(MODIFIER_KEYS); ++it)
        if (k.modifiers & it->bit) pc::keyboard::host_key(m, it->scan, false);
}

}  // namespace

HeadlessHost::HeadlessHost(Script script, std::ostream& out, HeadlessConfig config)
    : script_(std::move(script)), out_(out), config_(std::move(config)) {}

void HeadlessHost::wait(pc::Machine& m, pc::WaitReason reason, uint64_t deadline_us) {
    if (reason == pc::WaitReason::Delay) return pass_busy_time(m, deadline_us);
    for (;;) {
        if (waiting_ && !finish_wait(deadline_us)) return;
        if (script_done()) return after_script(m, deadline_us);
        const Command& c = script_.commands[next_];
        if (only_looks(c.kind)) {
            // Until the program has done what the last input asked, time
            // passes as it wants, as if the person were looking away.
            if (!settled(reason)) return advance_to(deadline_us);
            look(m, c);
            ++next_;
            continue;
        }
        if (c.kind == CommandKind::WAIT) {
            start_wait(c);
            continue;
        }
        if (send_next_part(m, c)) {
            part_ = 0;
            ++next_;
        }
        return;
    }
}

// A busy program is not waiting for the person, and takes no keys from the
// script; but the person's time goes on. A `wait` under way ends at its
// moment, and a key let go after it is let go then, whatever the program is
// doing and whatever its key buffer holds: a program that beeps for every
// repeat of a held key never empties its buffer, and the release must still
// come.
void HeadlessHost::pass_busy_time(pc::Machine& m, uint64_t deadline_us) {
    while (!script_done()) {
        if (waiting_ && !finish_wait(deadline_us)) return;
        const Command& c = script_.commands[next_];
        if (c.kind == CommandKind::WAIT) {
            start_wait(c);
        } else if (c.kind == CommandKind::RELEASE) {
            send_next_part(m, c);
            ++next_;
        } else {
            break;
        }
    }
    advance_to(deadline_us);
}

void HeadlessHost::start_wait(const Command& c) {
    waiting_ = true;
    wait_until_us_ = now_us_ + us_in_ticks(c.ticks);
    ++next_;
}

// Moves the clock towards the end of a `wait`; true when it has passed.
bool HeadlessHost::finish_wait(uint64_t deadline_us) {
    if (deadline_us < wait_until_us_) {
        advance_to(deadline_us);
        return false;
    }
    advance_to(wait_until_us_);
    waiting_ = false;
    return true;
}

// The program has taken every input so far and waits for the next: it reads
// a key with none in the buffer, or it has let a clock tick pass since the
// last input (a screen that plays or pauses, a key held down while the
// program waits for its release).
bool HeadlessHost::settled(pc::WaitReason reason) const {
    return reason == pc::WaitReason::KeyRead || ticks_in_us(now_us_) > last_input_tick_;
}

// Sends the next key or character of an input command; true when the command is done.
bool HeadlessHost::send_next_part(pc::Machine& m, const Command& c) {
    last_input_tick_ = ticks_in_us(now_us_);
    switch (c.kind) {
    case CommandKind::KEY:
        press_stroke(m, c.keys[part_]);
        release_stroke(m, c.keys[part_]);
        return ++part_ >= c.keys.size();
    case CommandKind::TYPE:
        pc::keyboard::host_character(m, c.characters[part_]);
        return ++part_ >= c.characters.size();
    case CommandKind::PRESS:
        press_stroke(m, c.keys[0]);
        return true;
    case CommandKind::RELEASE:
        release_stroke(m, c.keys[0]);
        return true;
    case CommandKind::CLOSE:
        pc::request_close(m);
        return true;
    case CommandKind::HIDE:
        pc::request_keep(m);
        return true;
    default:
        return true;
    }
}

void HeadlessHost::look(pc::Machine& m, const Command& c) {
    switch (c.kind) {
    case CommandKind::SCREEN:
        out_ << format_screen(read_screen(pc::display_snapshot(m), config_.big_font));
        break;
    case CommandKind::SCREENSHOT: {
        std::string error;
        if (!write_screenshot(pc::display_snapshot(m), c.path, error))
            fail(m, c.line, "cannot write " + c.path + ": " + error);
        break;
    }
    case CommandKind::SOUNDS:
        for (const SoundChange& s : sounds_) {
            out_ << s.tick << ' ';
            if (s.hz > 0) out_ << std::llround(s.hz) << '\n';
            else out_ << "off\n";
        }
        if (sounds_dropped_ > 0) out_ << "dropped " << sounds_dropped_ << '\n';
        sounds_.clear();
        sounds_dropped_ = 0;
        break;
    default:
        break;
    }
    out_.flush();
}

// The script has ended: that is the window being closed. A program that goes
// on waiting after it is stopped rather than left to hang.
void HeadlessHost::after_script(pc::Machine& m, uint64_t deadline_us) {
    if (!close_sent_) {
        close_sent_ = true;
        close_at_us_ = now_us_;
        pc::request_close(m);
        return;
    }
    const int last_line = script_.commands.empty() ? 0 : script_.commands.back().line;
    if (deadline_us == UINT64_MAX) fail(m, last_line, "the script has ended and the program still waits for a key");
    advance_to(deadline_us);
    if (now_us_ - close_at_us_ > config_.close_limit_us || ++waits_since_close_ > MAX_WAITS_AFTER_CLOSE)
        fail(m, last_line, "the script has ended and the program keeps running");
}

// Only so many changes are kept until a `sounds` tells them: a script that
// never asks must not grow the record without end.
void HeadlessHost::speaker(pc::Machine&, double hz) {
    if (sounds_.size() < MAX_SOUND_CHANGES) {
        sounds_.push_back({ticks_in_us(now_us_), hz});
    } else {
        ++sounds_dropped_;
    }
}

// The program has ended (QUIT, or a close): what the script still looks at
// sees the last screen. Its input goes nowhere now. After a fault of the run
// nothing more is looked at.
void HeadlessHost::shutdown(pc::Machine& m, int) {
    for (; !failed_ && next_ < script_.commands.size(); ++next_)
        if (only_looks(script_.commands[next_].kind)) look(m, script_.commands[next_]);
    out_.flush();
}

// The run cannot go on as the script says: it ends there with
// SCRIPT_FAILED_EXIT, and its devices are told as on any other way out (also
// when the fault comes while the program is shut down: they have been told).
void HeadlessHost::fail(pc::Machine& m, int line, const std::string& message) {
    out_.flush();
    std::fprintf(stderr, "%s: %s:%d: %s\n", config_.program_name.c_str(), config_.script_name.c_str(), line,
                 message.c_str());
    std::fflush(stderr);
    failed_ = true;
    pc::end_program(m, SCRIPT_FAILED_EXIT);
}

}  // namespace host::headless
