// SPDX-License-Identifier: GPL-3.0-or-later
// Power-on of the PC, the waiting point where the outside world gets its turn
// (input, interrupts, time, close requests), the run of the program and its
// end.
#include "pc/machine.h"

#include <cstdio>
#include <cstdlib>

#include "pc/bios/bios_data.h"
#include "pc/bios/keyboard.h"
#include "pc/bios/keyboard_buffer.h"
#include "pc/bios/time.h"
#include "pc/bios/video.h"
#include "pc/cga/render.h"
#include "pc/cga/screen_layout.h"
#include "pc/dos/dos.h"
#include "pc/hw/interrupts.h"
#include "pc/hw/keyboard_controller.h"
#include "pc/hw/parallel.h"

namespace pc {
namespace {

constexpr uint8_t STARTUP_MODE = cga::layout::MODE_TEXT_80;

// The platform uses no exceptions but this one. A program ended at a waiting
// point (the close after its break handler, a host that gives up) is deep in
// loops written never to look for an end; this carries the exit code from
// there up to run, the only place that catches it. Nothing in between
// catches anything, so the program's code never sees it. It is not derived
// from std::exception, so that no handler for those takes it by mistake.
struct ProgramEnd {
    int exit_code;
};

const char* reason_name(WaitReason reason) {
    switch (reason) {
    case WaitReason::KeyRead: return "a key read with an empty key buffer";
    case WaitReason::KeyTest: return "a key test with an empty key buffer";
    case WaitReason::TickRead: return "a clock read waiting for the next tick";
    case WaitReason::Delay: return "a paced delay";
    }
    return "a wait";
}

[[noreturn]] void no_host(WaitReason reason) {
    std::fprintf(stderr, "pc: %s needs a host to supply input or time, and this machine has none\n",
                 reason_name(reason));
    std::fflush(stderr);
    std::abort();
}

void handle_close(Machine& m) {
    if (!m.link.close_requested || m.link.closing) return;
    m.link.closing = true;
    // The program's break handler gets its last chance to save and tidy up.
    const InterruptHandler handler = interrupts::get_vector(m, interrupts::BREAK_VECTOR);
    if (handler.code) handler.code(m, handler.data);
    // A handler that ended the program through DOS (4Ch) chose its exit code.
    end_program(m, m.dos.terminated ? dos::exit_code(m) : 0);
}

// A handler that waits itself (a beep) does not run again inside that wait.
void handle_keep(Machine& m) {
    if (!m.link.keep_requested || m.link.keeping || m.link.closing) return;
    m.link.keep_requested = false;
    m.link.keeping = true;
    const InterruptHandler handler = interrupts::get_vector(m, interrupts::KEEP_VECTOR);
    if (handler.code) handler.code(m, handler.data);
    m.link.keeping = false;
}

// The housekeeping of a waiting point; returns whether any input came in.
bool service(Machine& m) {
    handle_close(m);
    handle_keep(m);
    if (m.link.host) keyboard_controller::repeat_due(m, m.link.host->now_us());
    return keyboard_controller::deliver(m);
}

// What DOS's graphics-character loader does before the program starts: the
// upper half of the display's character set in resident memory, and vector
// 1Fh pointing at it, so that graphics-mode texts can hold codes 80h to FFh.
void load_graphics_characters(Machine& m) {
    using memory::CHARACTER_PATTERN_BYTES, memory::GRAPHICS_CHARACTERS_FIRST;
    for (size_t code = GRAPHICS_CHARACTERS_FIRST; code < cga::CHARACTER_SET.size(); ++code)
        for (size_t line = 0; line < CHARACTER_PATTERN_BYTES; ++line)
            m.graphics_characters[(code - GRAPHICS_CHARACTERS_FIRST) * CHARACTER_PATTERN_BYTES + line] =
                cga::CHARACTER_SET[code][line];
    interrupts::set_table_vector(m, interrupts::GRAPHICS_CHARACTERS_VECTOR,
                                 FarPtr{memory::GRAPHICS_CHARACTERS_SEGMENT, 0});
}

}  // namespace

Machine::Machine(Host* host, const MachineConfig& config) {
    link.host = host;
    if (config.files) link.files = config.files;
    parallel.device = config.printer;
    dos::open_current_directory(*this, *link.files, config.directory);
    recovery.base = config.recovery_base;
    recovery.path = config.recovery_path;
    clock.boot_us = host ? host->now_us() : 0;
    clock.boot_ticks = config.boot_ticks % bios::TICKS_PER_DAY;
    interrupts.vectors[interrupts::KEYBOARD_VECTOR] = InterruptHandler{bios::keyboard_interrupt, nullptr};
    bios::key_buffer::reset(*this);
    bios_data[bios::data::KEYBOARD_FLAGS] = bios::data::NUM_LOCK;  // on at power-on, as most PCs start
    bios_data[bios::data::KEYBOARD_ENHANCED] = bios::data::ENHANCED_INSTALLED;
    bios::set_video_mode(*this, STARTUP_MODE);
    load_graphics_characters(*this);
}

Machine::~Machine() { dos::abandon_files(*this); }

void request_close(Machine& m) { m.link.close_requested = true; }

void request_keep(Machine& m) { m.link.keep_requested = true; }

bool pump(Machine& m, WaitReason reason, uint64_t deadline_us) {
    if (service(m)) return true;  // input ends a wait
    Host* host = m.link.host;
    const uint64_t now = host ? host->now_us() : 0;
    uint64_t until = deadline_us;
    if (keyboard_controller::next_repeat_us(m) < until) until = keyboard_controller::next_repeat_us(m);
    if (until <= now) return false;
    if (!host) no_host(reason);
    if (m.parallel.device) m.parallel.device->waiting(now, reason);
    host->wait(m, reason, until);
    return false;
}

void finish_program(Machine& m, int exit_code) {
    if (m.link.finished) return;
    m.link.finished = true;
    if (m.parallel.device) m.parallel.device->program_ends();
    if (m.link.host) m.link.host->shutdown(m, exit_code);
}

// Thrown here and caught only in run (see ProgramEnd).
void end_program(Machine&, int exit_code) { throw ProgramEnd{exit_code}; }

int run(Machine& m, const std::function<int()>& program) {
    int exit_code = 0;
    // The one catch of ProgramEnd: the run's end from a waiting point.
    try {
        exit_code = program();
    } catch (const ProgramEnd& end) {
        exit_code = end.exit_code;
    }
    // A host may still give up while it shuts down (a last screenshot that
    // cannot be written): its code is the run's.
    try {
        finish_program(m, exit_code);
    } catch (const ProgramEnd& end) {
        exit_code = end.exit_code;
    }
    return exit_code;
}

}  // namespace pc
