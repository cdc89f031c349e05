// SPDX-License-Identifier: GPL-3.0-or-later
// main() of kibo: reads the host options from the command line and the
// settings file (they set up the PC; the program itself has none), finds or
// makes the story folder, builds the PC on a host, runs the program and
// returns its exit code.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "message_line.h"
#include "options.h"
#include "print_notice.h"
#include "program_icon.h"
#include "story_folder.h"
#include "system_paper.h"
#include "user_environment.h"

#include "devices/printer_option.h"
#include "host/headless/headless_host.h"
#include "host/headless/script_file.h"
#include "host/posix/posix_files.h"
#include "host/notices/desktop_notices.h"
#include "host/sdl/message_box.h"
#include "host/sdl/sdl_host.h"
#include "languages/host_texts.h"
#include "pc/machine.h"
#include "shell/shell.h"
#include "state/data_area.h"
#include "state/language.h"

namespace {

constexpr int USAGE_EXIT = 2;

const kibo::HostTexts& TEXTS = kibo::HOST_TEXTS;

// Set once the options say that the desktop's menu started Kibo (the
// launcher passes --from-desktop), and it is to open a window.
bool show_faults_in_a_box = false;

// A fault that stops Kibo: on standard error, and when the desktop's menu
// started it, where nobody reads standard error, in a message box too (or
// as a desktop notice, when no box can be shown).
int fail(const std::string& message, int code = USAGE_EXIT) {
    app::say_on_stderr(KIBO_PROGRAM_NAME, message);
    if (show_faults_in_a_box && !host::sdl::show_message_box(TEXTS.start_fault_title, message, TEXTS.start_fault_button)) {
        if (const auto notices = host::notices::DesktopNotices::open(KIBO_PROGRAM_NAME))
            notices->show({TEXTS.start_fault_title, message, {}, {}});
    }
    return code;
}

// The story folder: the one the options name, else the default one; either
// is made when it is not there yet.
std::string story_folder(app::Options& o, const app::UserEnvironment& env) {
    std::string error;
    if (o.dir.empty()) return app::make_default_story_folder(env, TEXTS, o.dir, error) ? std::string() : error;
    return app::make_named_story_folder(o.dir, TEXTS, error) ? std::string() : o.where("dir") + " " + error;
}

// What the run needs besides the host: the options, the user's folders and
// the printer that is plugged in.
struct RunSetup {
    const app::Options& options;
    const app::UserEnvironment& env;
    pc::ParallelDevice* printer;
};

int run(pc::Host& host, const RunSetup& setup, uint32_t boot_ticks) {
    pc::MachineConfig config;
    config.files = &host::posix::posix_files();
    config.directory = setup.options.dir;
    config.printer = setup.printer;
    // Stories that cannot be saved are kept under the user's state folder.
    config.recovery_base = setup.env.state_home;
    config.recovery_path = "kibo/recovered";
    config.boot_ticks = boot_ticks;
    auto machine = std::make_unique<pc::Machine>(&host, config);
    auto data = std::make_unique<kibo::DataArea>(*machine);
    return pc::run(*machine, [&] { return kibo::run_program(*data); });
}

int run_headless(const RunSetup& setup) {
    const app::Options& o = setup.options;
    std::string text;
    if (std::string error; !host::headless::read_script_file(o.script, text, error))
        return fail("--script " + o.script + ": " + error);
    host::headless::ParseResult parsed = host::headless::parse_script(text);
    if (!parsed.ok)
        return fail(o.script + ":" + std::to_string(parsed.error_line) + ": " + parsed.error,
                    host::headless::SCRIPT_FAILED_EXIT);
    host::headless::HeadlessConfig config;
    config.start_ticks = o.start_ticks;
    config.big_font = {kibo::TEXTS.rules.stored_big_font, kibo::TEXTS.rules.big_font_glyphs};
    config.script_name = o.script;
    config.program_name = KIBO_PROGRAM_NAME;
    host::headless::HeadlessHost host(std::move(parsed.script), std::cout, config);
    return run(host, setup, host.start_ticks());
}

int run_window(const RunSetup& setup) {
    std::string error;
    host::sdl::SdlOptions window = setup.options.window;
    window.icon_png = {app::PROGRAM_ICON_PNG, app::PROGRAM_ICON_PNG_BYTES};
    const std::unique_ptr<pc::Host> host = host::sdl::open_window(window, error);
    if (!host) return fail(error == host::sdl::NO_DISPLAY ? std::string(TEXTS.folders.no_display) : error, 1);
    return run(*host, setup, host::sdl::time_of_day_ticks());
}

// After each print, the line on standard error and, in a window, the
// desktop's notice; told on the printer's drawing thread, it never waits.
devices::PrintDone tell_prints(const app::Options& o, host::notices::DesktopNotices* notices) {
    const std::string cups_printer = app::cups_printer_named(o.printer, TEXTS);
    return [cups_printer, notices](const devices::printer::PrintReport& report) {
        if (report.error.empty()) app::say_on_stderr(KIBO_PROGRAM_NAME, app::printed_line(report, cups_printer, TEXTS));
        if (notices) notices->show(app::printed_notice(report, cups_printer, TEXTS));
    };
}

}  // namespace

int main(int argc, char** argv) {
    host::posix::ignore_write_signals();
    const app::UserEnvironment env = app::UserEnvironment::from_process();
    app::Options o;
    const app::OptionsOutcome outcome =
        app::read_options(argc, argv, {KIBO_PROGRAM_NAME, KIBO_VERSION, &TEXTS}, env, o);
    show_faults_in_a_box = o.from_desktop && !o.headless;
    if (outcome.kind == app::OptionsOutcome::Fault) return fail(outcome.text);
    if (outcome.kind == app::OptionsOutcome::Done) {
        std::fputs(outcome.text.c_str(), stdout);
        return 0;
    }
    if (const std::string error = story_folder(o, env); !error.empty()) return fail(error);
    // The computer's paper when no setting says; test runs never see it.
    if (!o.given.contains("paper") && !o.headless) o.paper = app::system_paper().value_or(o.paper);
    // Declared before the printer, so that they outlive its last print.
    const std::unique_ptr<host::notices::DesktopNotices> notices =
        o.headless ? nullptr : host::notices::DesktopNotices::open(KIBO_PROGRAM_NAME);
    devices::PrinterSetup setup;
    setup.story_folder = o.dir;
    setup.paper = o.paper;
    setup.open_prints = o.open_prints;
    setup.virtual_clock = o.headless;
    setup.report = [](const std::string& line) { app::say_on_stderr(KIBO_PROGRAM_NAME, "printer: " + line); };
    setup.printed = tell_prints(o, notices.get());
    devices::PrinterChoice printer = devices::open_printer(o.printer, setup);
    if (!printer.error.empty()) return fail(o.where("printer") + " " + o.printer + ": " + printer.error);
    // Every way out of the run tells the printer that the program ends
    // (pc::run), so it has written its last job by then, and its last
    // notice is on its way (the notices wait a moment for it at the end).
    const RunSetup run_setup{o, env, printer.device.get()};
    return o.headless ? run_headless(run_setup) : run_window(run_setup);
}
