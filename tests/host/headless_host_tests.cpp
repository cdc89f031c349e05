// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host's wait model, on a machine run by small program loops:
// input only where the program waits for the person, one key or character a
// wait, seen by the next call; virtual time as the script says; look commands
// once the program has done what the last input asked; the end of the script
// as a close request.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "host/headless/headless_host.h"
#include "pc/bios/keyboard.h"
#include "pc/bios/time.h"
#include "pc/bios/video.h"
#include "pc/hw/cpu.h"
#include "pc/hw/interrupts.h"
#include "pc/hw/ports.h"
#include "pc/machine.h"
#include "support/recording_device.h"

namespace host::headless {
namespace {

Script parsed(const std::string& text) {
    ParseResult r = parse_script(text);
    EXPECT_TRUE(r.ok) << r.error_line << ": " << r.error;
    return r.script;
}

class HeadlessTest : public ::testing::Test {
protected:
    std::ostringstream out;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<pc::Machine> m;

    // The script must not run out while a test's loop still waits: its end
    // asks the program to close, which ends the run (run_script tests that).
    void start(const std::string& script, HeadlessConfig config = {}) {
        host = std::make_unique<HeadlessHost>(parsed(script), out, config);
        pc::MachineConfig mc;
        mc.boot_ticks = host->start_ticks();
        m = std::make_unique<pc::Machine>(host.get(), mc);
    }
    uint32_t ticks() {
        // Read twice a tick apart would wait; the clock's own value is enough here.
        return uint32_t((host->start_ticks() + host->ticks_since_start()) % pc::bios::TICKS_PER_DAY);
    }
};

TEST_F(HeadlessTest, AKeyTestNeverSeesTheKeyItWaitedForTheNextCallDoes) {
    start("key a\nwait 1000");
    EXPECT_FALSE(pc::bios::key_waiting(*m));  // this wait delivered the key
    EXPECT_TRUE(pc::bios::key_waiting(*m));
    EXPECT_EQ((pc::KeyCode{'a', 0x1E}), pc::bios::read_key(*m));
}

TEST_F(HeadlessTest, OneKeyOrCharacterAtEachWait) {
    start("key b Enter\ntype \xC3\xA9!\nwait 1000");
    const pc::KeyCode expected[] = {{'b', 0x30}, {0x0D, 0x1C}, {0x82, 0}, {'!', 0}};
    for (const pc::KeyCode& want : expected) {
        // Each wait sends one key; had it sent two, the buffer would not be
        // empty again after one read.
        EXPECT_FALSE(pc::bios::key_waiting(*m));
        ASSERT_TRUE(pc::bios::key_waiting(*m));
        const pc::KeyCode got = pc::bios::read_key(*m);
        EXPECT_EQ(want.character, got.character);
        if (want.scan != 0) {
            EXPECT_EQ(want.scan, got.scan);
        }
    }
    EXPECT_FALSE(pc::bios::key_waiting(*m));
    EXPECT_FALSE(pc::bios::key_waiting(*m));
}

TEST_F(HeadlessTest, ModifiedKeysHoldTheModifierAroundTheKey) {
    start("key Shift+a Ctrl+c Alt+x KP8 Shift+KP8\nwait 1000");
    // NumLock is on at power-on: the pad gives digits, and Shift turns them back into arrows.
    const pc::KeyCode expected[] = {{'A', 0x1E}, {0x03, 0x2E}, {0x00, 0x2D}, {'8', 0x48}, {0x00, 0x48}};
    for (const pc::KeyCode& want : expected) EXPECT_EQ(want, pc::bios::read_key(*m));
}

TEST_F(HeadlessTest, WaitLetsExactlyItsTicksPassWhileTheProgramRuns) {
    start("wait 91\nkey a\nwait 1000");
    const uint32_t before = pc::bios::read_ticks(*m).ticks;
    int polls = 0;
    while (!pc::bios::key_waiting(*m)) ++polls;
    EXPECT_EQ(before + 91, ticks());
    EXPECT_GE(polls, 91);  // the program polled through every tick of the wait
    EXPECT_EQ('a', pc::bios::read_key(*m).character);
}

TEST_F(HeadlessTest, AKeyReadJumpsToTheEndOfAWait) {
    start("wait 18\nkey Esc\nwait 1000");
    EXPECT_EQ(0x1B, pc::bios::read_key(*m).character);
    EXPECT_EQ(host->start_ticks() + 18, ticks());
}

TEST_F(HeadlessTest, TheClockStartsAtTheGivenTimeOfDayAndWrapsAtMidnight) {
    HeadlessConfig config;
    config.start_ticks = pc::bios::TICKS_PER_DAY - 3;
    start("wait 5\nkey a\nwait 1000", config);
    EXPECT_EQ(pc::bios::TICKS_PER_DAY - 3, pc::bios::read_ticks(*m).ticks);
    pc::bios::read_key(*m);
    const pc::TimeOfDay t = pc::bios::read_ticks(*m);
    EXPECT_EQ(2u, t.ticks);
    EXPECT_EQ(1, t.midnight);
}

TEST_F(HeadlessTest, BusyDelaysTakeNoInputFromTheScript) {
    start("key a\nwait 1000");
    pc::cpu::count_loop(*m, 65536);  // about a quarter of a second, paced
    EXPECT_TRUE(host->ticks_since_start() >= 4);
    EXPECT_EQ(0, m->keyboard.queue_count);
    EXPECT_FALSE(pc::bios::key_waiting(*m));
    EXPECT_TRUE(pc::bios::key_waiting(*m));
}

TEST_F(HeadlessTest, LookCommandsRunWhenTheProgramHasDoneWhatTheLastInputAsked) {
    start("sounds\nscreen\nkey a\nscreen\nwait 1000");
    pc::bios::set_video_mode(*m, 1);
    EXPECT_EQ('a', pc::bios::read_key(*m).character);  // the looks ran at this key read, then the key came
    const std::string first = out.str();
    EXPECT_EQ(0u, first.find("mode 1 cursor 0 0\n"));
    EXPECT_EQ(26, std::count(first.begin(), first.end(), '\n'));
    pc::bios::set_video_mode(*m, 4);
    EXPECT_FALSE(pc::bios::key_waiting(*m));  // in the key's own tick the program may be at work still
    EXPECT_EQ(first, out.str());
    pc::bios::set_video_mode(*m, 3);
    while (out.str() == first) EXPECT_FALSE(pc::bios::key_waiting(*m));  // a tick on, it waits
    EXPECT_EQ(first.size(), out.str().find("mode 3 cursor 0 0\n"));
}

TEST_F(HeadlessTest, SoundsListsSpeakerChangesWithTheirTicksOnce) {
    start("wait 10\nsounds\nwait 10\nsounds\nwait 1000");
    // The beep's way: timer channel 2 at 1331, the speaker gate on, later off.
    pc::ports::out(*m, 0x43, 0xB6);
    pc::ports::out(*m, 0x42, 1331 & 0xFF);
    pc::ports::out(*m, 0x42, 1331 >> 8);
    const uint8_t kept = pc::ports::in(*m, 0x61);
    pc::ports::out(*m, 0x61, uint8_t(kept | 3));
    for (uint32_t t = pc::bios::read_ticks(*m).ticks; pc::bios::read_ticks(*m).ticks < t + 5;) {
    }
    pc::ports::out(*m, 0x61, kept);
    while (out.str().empty()) pc::bios::key_waiting(*m);
    EXPECT_EQ("0 896\n5 off\n", out.str());
    while (!host->script_done() || host->ticks_since_start() < 20) pc::bios::key_waiting(*m);
    EXPECT_EQ("0 896\n5 off\n", out.str());  // nothing new to tell
    EXPECT_TRUE(host->sound_changes().empty());  // and nothing kept of what was told
}

TEST_F(HeadlessTest, AHeldKeyRepeatsWhileTimePassesAndStopsWhenReleased) {
    start("press a\nwait 20\nrelease a\nwait 1000");
    int keys = 0;
    while (!(host->ticks_since_start() >= 20 && !m->keyboard.held)) {
        while (pc::bios::key_waiting(*m)) {
            EXPECT_EQ('a', pc::bios::read_key(*m).character);
            ++keys;
        }
    }
    // The press, then a repeat after 500 ms and about 10.9 a second up to 1.1 s.
    EXPECT_EQ(8, keys);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(pc::bios::key_waiting(*m));
}

// A program that beeps for every key longer than the key takes to repeat
// never finds its key buffer empty while the key is held: the scripted
// release comes at its moment on the clock all the same, as a real one would.
TEST_F(HeadlessTest, AReleaseHappensAtItsMomentWhateverTheKeyBufferHolds) {
    start("press b\nwait 25\nrelease b\nwait 1000");
    pc::bios::read_key(*m);
    int64_t released_at = -1;
    for (int beeps = 0; beeps < 500 && released_at < 0; ++beeps) {
        pc::cpu::count_loop(*m, 65536);  // the beep's quarter of a second
        if (!m->keyboard.held) released_at = int64_t(host->ticks_since_start());
        if (pc::bios::key_waiting(*m)) pc::bios::read_key(*m);
    }
    EXPECT_GE(released_at, 25);
    EXPECT_LE(released_at, 30);  // within the beep it fell in
}

// What the host keeps of the speaker's changes between two `sounds` is
// bounded: the rest is counted.
TEST_F(HeadlessTest, TheRecordOfSoundsIsBounded) {
    start("sounds\nwait 1000");
    const int changes = int(MAX_SOUND_CHANGES) + 1000;
    for (int i = 0; i < changes; ++i) host->speaker(*m, i % 2 ? 440.0 : 0.0);
    EXPECT_EQ(MAX_SOUND_CHANGES, host->sound_changes().size());
    while (out.str().empty()) pc::bios::key_waiting(*m);
    const std::string told = out.str();
    EXPECT_EQ(long(MAX_SOUND_CHANGES) + 1, std::count(told.begin(), told.end(), '\n'));
    EXPECT_EQ(told.size() - std::string("dropped 1000\n").size(), told.rfind("dropped 1000\n"));
    EXPECT_TRUE(host->sound_changes().empty());
}

// Whole runs, each on a fresh machine: the end of the script is the window
// closing, and the run returns its exit code however the program ends.
struct ScriptRun {
    int exit_code = -1;
    std::string output;  // what the script's commands printed
    std::string errors;  // what went to standard error
};

using Program = int (*)(pc::Machine& m);

ScriptRun run_script(const std::string& script_text, pc::MachineConfig machine, Program program,
                     HeadlessConfig config = {}) {
    ScriptRun run;
    std::ostringstream out;
    HeadlessHost host(parsed(script_text), out, config);
    machine.boot_ticks = host.start_ticks();
    pc::Machine m(&host, machine);
    ::testing::internal::CaptureStderr();
    run.exit_code = pc::run(m, [&] { return program(m); });
    run.errors = ::testing::internal::GetCapturedStderr();
    run.output = out.str();
    return run;
}

int read_keys_forever(pc::Machine& m) {
    for (;;) pc::bios::read_key(m);
}

void say_goodbye(pc::Machine&, void*) { std::fputs("closing\n", stderr); }

int read_keys_with_break_handler(pc::Machine& m) {
    pc::interrupts::set_vector(m, pc::interrupts::BREAK_VECTOR, {say_goodbye, nullptr});
    for (;;) pc::bios::read_key(m);
}

void wait_for_a_key(pc::Machine& m, void*) { pc::bios::read_key(m); }
void poll_the_clock(pc::Machine& m, void*) {
    for (;;) pc::bios::read_ticks(m);
}

int key_wait_in_break_handler(pc::Machine& m) {
    pc::interrupts::set_vector(m, pc::interrupts::BREAK_VECTOR, {wait_for_a_key, nullptr});
    for (;;) pc::bios::read_key(m);
}

int clock_poll_in_break_handler(pc::Machine& m) {
    pc::interrupts::set_vector(m, pc::interrupts::BREAK_VECTOR, {poll_the_clock, nullptr});
    for (;;) pc::bios::read_key(m);
}

int quit_on_esc(pc::Machine& m) {
    while (pc::bios::read_key(m).character != 0x1B) {
    }
    return 7;
}

TEST(RunScriptTest, TheEndOfTheScriptClosesTheProgramWithExitCodeZero) {
    const ScriptRun run = run_script("key a\nscreen\n", {}, read_keys_with_break_handler);
    EXPECT_EQ(0, run.exit_code) << run.errors;
    EXPECT_EQ(0u, run.output.find("mode 3 cursor 0 0\n"));
    EXPECT_NE(std::string::npos, run.errors.find("closing\n"));
}

void draw_a_star(pc::Machine& m, void*) { m.cga.memory[0] = '*'; }

int draw_on_close_and_count_keys(pc::Machine& m) {
    pc::interrupts::set_vector(m, pc::interrupts::BREAK_VECTOR, {draw_a_star, nullptr});
    for (int keys = 0;; ++keys) {
        pc::bios::read_key(m);
        m.cga.memory[2] = uint8_t('0' + keys + 1);
    }
}

TEST(RunScriptTest, CloseEndsTheProgramAndWhatIsLeftOfTheScriptOnlyLooks) {
    const ScriptRun run = run_script("key a\nclose\nkey b\nscreen\nwait 5\nscreen\n", {}, draw_on_close_and_count_keys);
    EXPECT_EQ(0, run.exit_code) << run.errors;
    // Both screens show the end: the close handler's star, and one key counted.
    const std::string screen = "mode 3 cursor 0 0\n*1" + std::string(78, ' ') + "\n";
    ASSERT_EQ(2 * 26, std::count(run.output.begin(), run.output.end(), '\n')) << run.output;
    EXPECT_EQ(0u, run.output.find(screen));
    EXPECT_NE(std::string::npos, run.output.find(screen, 1));
}

TEST(RunScriptTest, LookCommandsAfterTheProgramHasEndedSeeItsLastScreen) {
    const ScriptRun run = run_script("key Esc\nscreen\n", {}, quit_on_esc);
    EXPECT_EQ(7, run.exit_code) << run.errors;
    EXPECT_EQ(0u, run.output.find("mode 3 cursor 0 0\n"));
}

TEST(RunScriptTest, AProgramThatEndsByItselfGivesItsOwnExitCode) {
    const ScriptRun run = run_script("key a b Esc\nscreen\n", {}, quit_on_esc);
    EXPECT_EQ(7, run.exit_code) << run.errors;
}

TEST(RunScriptTest, AProgramThatStillWaitsAfterTheCloseIsStopped) {
    HeadlessConfig config;
    config.script_name = "stuck.txt";
    ScriptRun run = run_script("key a\n", {}, key_wait_in_break_handler, config);
    EXPECT_EQ(SCRIPT_FAILED_EXIT, run.exit_code);
    EXPECT_EQ("headless: stuck.txt:1: the script has ended and the program still waits for a key\n", run.errors);

    run = run_script("key a\n", {}, clock_poll_in_break_handler, config);
    EXPECT_EQ(SCRIPT_FAILED_EXIT, run.exit_code);
    EXPECT_EQ("headless: stuck.txt:1: the script has ended and the program keeps running\n", run.errors);
}

// Every way a headless run ends reaches the printer's device, once.
TEST(RunScriptTest, EveryEndTellsTheDeviceOnce) {
    struct Way {
        const char* what;
        const char* script;
        Program program;
        int exit_code;
    };
    const Way ways[] = {
        {"the program returns (QUIT)", "key a b Esc\n", quit_on_esc, 7},
        {"the close command", "key a\nclose\nkey b\n", read_keys_with_break_handler, 0},
        {"the end of the script", "key a\n", read_keys_with_break_handler, 0},
        {"a program stuck after the close", "key a\n", key_wait_in_break_handler, SCRIPT_FAILED_EXIT},
        {"a last look that fails after QUIT", "key Esc\nscreenshot /no/such/folder/x.png\n", quit_on_esc,
         SCRIPT_FAILED_EXIT},
    };
    for (const Way& way : ways) {
        support::RecordingDevice device;
        pc::MachineConfig machine;
        machine.printer = &device;
        const ScriptRun run = run_script(way.script, machine, way.program);
        EXPECT_EQ(way.exit_code, run.exit_code) << way.what << ": " << run.errors;
        const size_t at = run.errors.find("program ends\n");
        EXPECT_NE(std::string::npos, at) << way.what << ": " << run.errors;
        EXPECT_EQ(std::string::npos, run.errors.find("program ends\n", at + 1)) << way.what;
    }
}

TEST(RunScriptTest, AScreenshotThatCannotBeWrittenEndsTheRunAndSaysWhy) {
    HeadlessConfig config;
    config.script_name = "bad.txt";
    const ScriptRun run = run_script("screenshot /no/such/folder/x.png\n", {}, read_keys_forever, config);
    EXPECT_EQ(SCRIPT_FAILED_EXIT, run.exit_code);
    EXPECT_NE(std::string::npos, run.errors.find("bad.txt:1: cannot write /no/such/folder/x.png: No such file"))
        << run.errors;
}

}  // namespace
}  // namespace host::headless
