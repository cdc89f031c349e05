// main() of kibo: reads the host options (they set up the PC; the program
// itself has none), builds the PC on a host, runs the program and returns its
// exit code.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "devices/printer_option.h"
#include "host/headless/headless_host.h"
#include "host/headless/script_file.h"
#include "host/sdl/sdl_host.h"
#include "pc/bios/time.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/recovery/recovery.h"
#include "shell/shell.h"
#include "state/data_area.h"
#include "state/language.h"

namespace {

constexpr int USAGE_EXIT = 2;

constexpr const char* USAGE =
    "usage: " KIBO_PROGRAM_NAME " [options]\n"
    "  --dir DIR            the folder that holds the story files (default: the current folder)\n"
    "  --printer pdf[:FOLDER]\n"
    "                       each print a PDF in FOLDER (default: the story folder); the default\n"
    "  --printer cups[:QUEUE]\n"
    "                       each print also sent to a CUPS queue (default: the default queue)\n"
    "  --printer raw:FILE   the printer's bytes are appended to FILE\n"
    "  --printer none       no printer is plugged in\n"
    "  --paper letter|a4    the printer's paper (default letter)\n"
    "  --open-prints        open each finished print with the desktop's viewer\n"
    "  --mute               no sound\n"
    "  --scale N            the window starts N times the screen's size (default 3)\n"
    "  --fullscreen         start in full screen (Alt+Enter or F11 switches)\n"
    "  --renderer auto|gpu|surface\n"
    "                       how the window is drawn: surface (by the program, only what\n"
    "                       changed; no graphics driver), gpu (SDL's accelerated renderer),\n"
    "                       auto (the surface where the window system offers one; the default)\n"
    "  --headless --script FILE\n"
    "                       run without a window on a virtual clock, driven by a script\n"
    "  --start-ticks N      headless: the time of day at start, in clock ticks (default 08:00)\n"
    "  --help, --version\n";

struct Options {
    std::string dir = ".";
    std::string printer = "pdf";
    devices::printer::Paper paper = devices::printer::Paper::Letter;
    bool open_prints = false;
    bool mute = false;
    int scale = 3;
    bool fullscreen = false;
    host::sdl::Renderer renderer = host::sdl::Renderer::Auto;
    bool headless = false;
    std::string script;
    uint32_t start_ticks = host::headless::EIGHT_O_CLOCK_TICKS;
    bool start_ticks_given = false;
    bool help = false;
    bool version = false;
};

int fail(const std::string& message, int code = USAGE_EXIT) {
    std::fprintf(stderr, "%s: %s\n", KIBO_PROGRAM_NAME, message.c_str());
    return code;
}

template <typename T>
bool parse_number(std::string_view text, T& value, T low, T high) {
    T v{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    value = v;
    return true;
}

bool parse_renderer(std::string_view text, host::sdl::Renderer& renderer) {
    using host::sdl::Renderer;
    if (text == "auto") renderer = Renderer::Auto;
    else if (text == "gpu") renderer = Renderer::Gpu;
    else if (text == "surface") renderer = Renderer::Surface;
    else return false;
    return true;
}

// Reads the options; an empty result means they are all understood.
std::string parse_options(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool inline_value = false;
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inline_value = true;
        }
        const auto take_value = [&]() -> bool {
            if (inline_value) return true;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        const bool needs_value = arg == "--dir" || arg == "--printer" || arg == "--scale" || arg == "--script" ||
                                 arg == "--start-ticks" || arg == "--paper" || arg == "--renderer";
        if (needs_value && !take_value()) return std::string(arg) + " needs a value";
        if (!needs_value && inline_value) return std::string(arg) + " takes no value";
        if (arg == "--dir") o.dir = value;
        else if (arg == "--printer") o.printer = value;
        else if (arg == "--script") o.script = value;
        else if (arg == "--paper") {
            const auto paper = devices::paper_named(value);
            if (!paper) return "--paper needs letter or a4";
            o.paper = *paper;
        } else if (arg == "--open-prints") o.open_prints = true;
        else if (arg == "--scale") {
            if (!parse_number(value, o.scale, 1, 16)) return "--scale needs a number from 1 to 16";
        } else if (arg == "--renderer") {
            if (!parse_renderer(value, o.renderer)) return "--renderer needs auto, gpu or surface";
        } else if (arg == "--start-ticks") {
            if (!parse_number(value, o.start_ticks, 0u, pc::bios::TICKS_PER_DAY - 1))
                return "--start-ticks needs a tick of the day (0 to " + std::to_string(pc::bios::TICKS_PER_DAY - 1) + ")";
            o.start_ticks_given = true;
        } else if (arg == "--mute") o.mute = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else return "unknown option " + std::string(arg) + " (see --help)";
    }
    if (o.headless && o.script.empty()) return "--headless needs --script FILE";
    if (!o.headless && !o.script.empty()) return "--script goes with --headless";
    if (!o.headless && o.start_ticks_given) return "--start-ticks goes with --headless";
    return {};
}

std::string check_directory(const std::string& dir) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (ec || !std::filesystem::exists(status)) return "--dir " + dir + ": no such folder";
    if (!std::filesystem::is_directory(status)) return "--dir " + dir + ": not a folder";
    return {};
}

int run(pc::Host& host, const Options& o, pc::ParallelDevice* printer, uint32_t boot_ticks) {
    pc::MachineConfig config;
    config.directory = o.dir;
    config.printer = printer;
    // Stories that cannot be saved are kept under the user's state folder.
    config.recovery_base = pc::recovery::state_home();
    config.recovery_path = "kibo/recovered";
    config.boot_ticks = boot_ticks;
    auto machine = std::make_unique<pc::Machine>(&host, config);
    auto data = std::make_unique<kibo::DataArea>(*machine);
    const int code = kibo::run_program(*data);
    pc::finish_program(*machine, code);
    return code;
}

int run_headless(const Options& o, pc::ParallelDevice* printer) {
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
    return run(host, o, printer, host.start_ticks());
}

int run_window(const Options& o, pc::ParallelDevice* printer) {
    host::sdl::SdlOptions options;
    options.scale = o.scale;
    options.fullscreen = o.fullscreen;
    options.mute = o.mute;
    options.renderer = o.renderer;
    std::string error;
    const std::unique_ptr<pc::Host> host = host::sdl::open_window(options, error);
    if (!host) return fail(error, 1);
    return run(*host, o, printer, host::sdl::time_of_day_ticks());
}

}  // namespace

int main(int argc, char** argv) {
    pc::dos::ignore_write_signals();
    Options o;
    if (const std::string error = parse_options(argc, argv, o); !error.empty()) return fail(error);
    if (o.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (o.version) {
        std::puts(KIBO_PROGRAM_NAME " " KIBO_VERSION);
        return 0;
    }
    if (const std::string error = check_directory(o.dir); !error.empty()) return fail(error);
    devices::PrinterSetup setup;
    setup.story_folder = o.dir;
    setup.paper = o.paper;
    setup.open_prints = o.open_prints;
    setup.report = [](const std::string& line) { std::fprintf(stderr, "%s: printer: %s\n", KIBO_PROGRAM_NAME, line.c_str()); };
    devices::PrinterChoice printer = devices::open_printer(o.printer, setup);
    if (!printer.error.empty()) return fail("--printer " + o.printer + ": " + printer.error);
    // Every way out of the run tells the printer that the program ends
    // (pc::finish_program), so it has written its last job by then.
    return o.headless ? run_headless(o, printer.device.get()) : run_window(o, printer.device.get());
}
