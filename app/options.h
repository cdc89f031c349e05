// SPDX-License-Identifier: GPL-3.0-or-later
// The host options: one table (CLI11) that reads the command line, reads the
// settings of kibo.conf through the same options and checks, and prints
// --help. They set up the PC that Kibo runs on; the program has none.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "devices/printer/geometry.h"
#include "host/headless/headless_host.h"
#include "host/sdl/sdl_host.h"
#include "languages/host_texts.h"
#include "user_environment.h"

namespace app {

struct Options {
    std::string dir;  // empty: the default story folder (story_folder.h)
    std::string printer = "pdf";
    devices::printer::Paper paper = devices::printer::Paper::Letter;
    bool open_prints = false;
    // --mute, --scale, --fullscreen, --renderer and --kiosk, with the
    // window's own defaults.
    host::sdl::SdlOptions window;
    bool headless = false;
    std::string script;
    uint32_t start_ticks = host::headless::EIGHT_O_CLOCK_TICKS;
    std::string config;  // --config FILE, else empty
    bool from_desktop = false;  // started from the desktop's menu (the launcher says so)

    // Where each setting that was given came from, as a fault names it:
    // "--dir" for the command line, "FILE:LINE: dir" for the settings file.
    std::map<std::string, std::string> given;
    std::string where(const std::string& name) const;
};

struct ProgramInfo {
    const char* name;     // kibo, kibo_es
    const char* version;  // 0.1.0
    const kibo::HostTexts* texts;  // the help and the faults, in the build's language
};

struct OptionsOutcome {
    enum Kind { Run, Done, Fault } kind = Run;
    std::string text;  // Done: what goes to standard output; Fault: the message
};

// Reads the command line, then the settings file: --config FILE, else the
// default one (config_file.h) unless --headless, which reads none it is not
// given, so that test runs never see the user's own settings. The command
// line wins over the file.
OptionsOutcome read_options(int argc, const char* const* argv, const ProgramInfo& program,
                            const UserEnvironment& env, Options& options);

}  // namespace app
