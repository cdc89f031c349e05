// SPDX-License-Identifier: GPL-3.0-or-later
// The PC as plain state: memory, the BIOS's data, the devices on the ports and
// DOS's tables, and the host that stands in for the outside world.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "pc/cga/screen_layout.h"
#include "pc/dos/dos_state.h"
#include "pc/host.h"
#include "pc/host_files.h"
#include "pc/memory.h"
#include "pc/types.h"

namespace pc {

class ParallelDevice;

// The CGA adapter: 16 KB of memory, the mode the BIOS set, the colour select
// register (port 3D9h: bits 0-3 background/border, bit 4 intensity, bit 5
// palette) and the BIOS's cursor positions per page.
struct CgaState {
    std::array<uint8_t, cga::layout::MEMORY_BYTES> memory{};
    uint8_t mode = cga::layout::MODE_TEXT_80;
    uint8_t colour_select = 0;
    uint8_t active_page = 0;
    std::array<uint8_t, cga::layout::TEXT_PAGES> cursor_row{};
    std::array<uint8_t, cga::layout::TEXT_PAGES> cursor_column{};
    uint32_t generation = 0;  // bumped on every change a host may want to show
};

// The keyboard itself and its controller: scan codes waiting to be sent, the
// byte in port 60h, the key held down for typematic repeat, and the character
// that the host's text input attached to the key being sent.
struct KeyboardState {
    static constexpr int QUEUE = 64;
    struct Byte { uint8_t scan; uint8_t character; bool has_character; bool suppress; };
    std::array<Byte, QUEUE> queue{};
    uint8_t queue_head = 0, queue_count = 0;
    uint8_t data = 0;                 // port 60h
    bool data_has_character = false;  // the host's character for the byte in port 60h
    bool data_suppress = false;       // a key press that gives no character (dead key)
    uint8_t data_character = 0;
    bool data_acknowledged = false;   // port 61h bit 7 was raised since the byte was latched
    // Typematic repeat of the last key held down.
    bool held = false;
    bool held_extended = false;
    uint8_t held_scan = 0;
    uint8_t held_character = 0;
    bool held_has_character = false;
    bool held_suppress = false;
    uint64_t next_repeat_us = 0;
    static constexpr uint64_t REPEAT_DELAY_US = 500'000;
    static constexpr uint64_t REPEAT_PERIOD_US = 91'743;  // 10.9 a second
};

struct InterruptState {
    std::array<InterruptHandler, 256> vectors{};
    std::array<FarPtr, 256> tables{};  // the vectors that point to data (1Fh)
    bool enabled = true;
    bool in_service = false;  // between the keyboard interrupt and its end of interrupt
};

// Timer channel 2 and the speaker gate of port 61h.
struct TimerState {
    uint16_t divisor = 0;
    uint8_t mode_command = 0;
    bool expect_high_byte = false;
    uint8_t pending_low_byte = 0;   // the low byte of a count still missing its high byte
    bool read_high_byte = false;
    uint8_t port61 = 0;
    double sounding_hz = 0;   // what the host was last told
};

// The time-of-day clock, derived from the host's clock.
struct ClockState {
    uint64_t boot_us = 0;          // host clock at boot
    uint32_t boot_ticks = 0;       // ticks since midnight at boot
    uint64_t last_read_tick = UINT64_MAX;  // ticks since boot-day midnight at the previous read
    uint8_t reads_of_last_tick = 0;        // how many reads in a row found it
    uint64_t days_reported = 0;    // midnights already reported through the flag
    uint64_t loop_debt_ns = 0;     // busy-loop time not yet paid to the host clock
};

struct ParallelState {
    ParallelDevice* device = nullptr;  // nothing plugged in when null
};

// The platform's own bookkeeping for the host.
struct HostLink {
    Host* host = nullptr;
    HostFiles* files = &no_host_files();  // the host's file system
    bool close_requested = false;
    bool closing = false;
    bool keep_requested = false;
    bool keeping = false;  // the keep handler is running
    bool finished = false;  // the devices and the host have been told of the program's end
};

// Where recovery copies go (pc::recovery), and what the last one gave.
struct RecoveryState {
    std::string base;       // a folder of the user's: links followed, made if missing
    std::string path;       // the program's own folders inside it
    std::string kept_path;  // the last copy kept
    std::string error;      // why the places passed over could not take the last copy
};

struct MachineConfig {
    // The host's file system, where the DOS current directory and the
    // recovery copies are; with none, neither can be reached.
    HostFiles* files = nullptr;
    std::string directory = ".";
    ParallelDevice* printer = nullptr;
    uint32_t boot_ticks = 0;  // time of day at boot, in ticks
    // Recovery copies go to recovery_base/recovery_path; with no base none
    // can be kept.
    std::string recovery_base{};
    std::string recovery_path = "recovered";
};

class Machine {
public:
    explicit Machine(Host* host, const MachineConfig& config = {});
    ~Machine();  // gives back the host's handles still open
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    CgaState cga;
    std::array<uint8_t, 256> bios_data{};  // segment 0040h
    std::array<uint8_t, 256> psp{};        // the program's segment: the transfer area at 80h
    std::array<uint8_t, memory::GRAPHICS_CHARACTERS_BYTES> graphics_characters{};  // resident, for vector 1Fh
    KeyboardState keyboard;
    InterruptState interrupts;
    TimerState timer;
    ClockState clock;
    ParallelState parallel;
    DosState dos;
    RecoveryState recovery;
    HostLink link;
};

// For hosts: ask the program to end as a closed window does. Handled at the
// platform's next waiting point: vector 23h runs, then the program ends. Call
// it from the host's own code (e.g. in Host::wait), not from a signal handler.
void request_close(Machine& m);

// For hosts: ask the program to keep its work now, as a page that is hidden
// must (it may be closed without another word). Handled at the platform's
// next waiting point: the program's keep handler (vector 60h,
// interrupts::KEEP_VECTOR) runs, then the program carries on where it was
// waiting. Requests made before the handler has run are one request.
void request_keep(Machine& m);

// A waiting point, called by the BIOS services: handle a close request, send
// the held key's due repeats, and raise the keyboard interrupt (vector 09h) for
// each queued scan code while interrupts are enabled; true when any input
// came in. If none did, tell the device on the printer port that the program
// waits, and wait on the host until `deadline_us` (or the held key's next
// repeat, if that is sooner). What the host brings meanwhile is raised at the
// next waiting point: the caller reports what it found before the wait, and
// the program acts on that before it sees the input, as it would on a fast
// PC. A deadline already passed makes it housekeeping only. A machine with no
// host aborts with a message where it would have to wait, so that a test
// fails instead of hanging.
bool pump(Machine& m, WaitReason reason, uint64_t deadline_us);

// Runs the program on the machine and returns its exit code, however it
// ends: the code `program` returns (after QUIT, a DOS terminate), or, when
// the platform ends it at a waiting point (after vector 23h on a close
// request, or for a host that gives up), the code end_program was given.
// Either way finish_program has told the device and the host before it
// returns. The program is written as a PC program is, with loops that never
// look for an end: a run ended from a waiting point leaves its frames by
// unwinding, through code that neither sees nor catches it.
int run(Machine& m, const std::function<int()>& program);

// The program has ended with `exit_code`, whichever way: the device on the
// printer port is told (ParallelDevice::program_ends), then the host
// (Host::shutdown). Only the first call does anything; run makes it.
void finish_program(Machine& m, int exit_code);

// Ends the program from within its run, where it cannot return: after vector
// 23h on a close request, or for a host that gives up (from Host::wait, or
// from Host::shutdown, where a later code replaces the program's own). The
// run returns `exit_code`. Only inside run.
[[noreturn]] void end_program(Machine& m, int exit_code);

}  // namespace pc
