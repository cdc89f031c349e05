// SPDX-License-Identifier: GPL-3.0-or-later
// The window's ways out: its close button and the stop signals each end the
// program as QUIT would, and the device on the printer port hears of it. The
// window opens on SDL's dummy video driver, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/sdl/sdl_host.h"
#include "pc/bios/keyboard.h"
#include "pc/machine.h"
#include "support/recording_device.h"

namespace host::sdl {
namespace {

// In the death test's own process (SDL and the signal handlers are the
// process's): opens the window, asks for the end the way `ask` does, reads
// keys until the run is ended and exits with the code the run returns.
[[noreturn]] void read_keys_until_ended(void (*ask)()) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlOptions options;
    options.mute = true;
    std::string error;
    const std::unique_ptr<pc::Host> window = open_window(options, error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        std::_Exit(9);
    }
    support::RecordingDevice device;
    pc::MachineConfig config;
    config.printer = &device;
    pc::Machine m(window.get(), config);
    ask();
    const int code = pc::run(m, [&]() -> int {
        for (;;) pc::bios::read_key(m);
    });
    std::exit(code);
}

void press_the_close_button() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

void send_sigterm() { std::raise(SIGTERM); }
void send_sigint() { std::raise(SIGINT); }
void send_sighup() { std::raise(SIGHUP); }

class WindowEnd : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(WindowEnd, TheCloseButtonEndsTheProgramWithZeroAndTellsTheDevice) {
    EXPECT_EXIT(read_keys_until_ended(press_the_close_button), ::testing::ExitedWithCode(0), "program ends\n$");
}

TEST_F(WindowEnd, EachStopSignalEndsTheProgramWithZeroAndTellsTheDevice) {
    EXPECT_EXIT(read_keys_until_ended(send_sigterm), ::testing::ExitedWithCode(0), "program ends\n$");
    EXPECT_EXIT(read_keys_until_ended(send_sigint), ::testing::ExitedWithCode(0), "program ends\n$");
    EXPECT_EXIT(read_keys_until_ended(send_sighup), ::testing::ExitedWithCode(0), "program ends\n$");
}

}  // namespace
}  // namespace host::sdl
