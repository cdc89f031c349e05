// Power-on of the PC, the waiting point where the outside world gets its turn
// (input, interrupts, time, close requests), and the end of the program.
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

// The housekeeping of a waiting point; returns whether any input came in.
bool service(Machine& m) {
    handle_close(m);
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
    parallel.device = config.printer;
    dos::open_current_directory(*this, config.directory);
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

void request_close(Machine& m) { m.link.close_requested = true; }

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

void end_program(Machine& m, int exit_code) {
    finish_program(m, exit_code);
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(exit_code);
}

}  // namespace pc
