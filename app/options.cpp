// The host options' table, and how the command line and kibo.conf go through
// it: CLI11 reads the command line; each line of the file is handed to the
// same option, so that its value meets the same checks, and a fault names
// the line.
#include "options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <optional>
#include <set>
#include <string_view>

#include "config_file.h"
#include "devices/printer_option.h"
#include "pc/bios/time.h"
#include "settings_file.h"

namespace app {

std::string Options::where(const std::string& name) const {
    const auto found = given.find(name);
    return found != given.end() ? found->second : "--" + name;
}

namespace {

constexpr const char* HELP_FOOTER =
    "Settings for every start: all of the options above but --headless, --script,\n"
    "--start-ticks and --config can also be set in the settings file, one\n"
    "'name = value' a line (dir = ~/Stories, kiosk = true), # for comments. The\n"
    "command line wins over the file; a switch takes =false to turn off what the\n"
    "file turns on (--kiosk=false).";

template <typename T>
bool number_in(const std::string& text, T low, T high) {
    T v{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && v >= low && v <= high;
}

std::optional<host::sdl::Renderer> renderer_named(std::string_view name) {
    using host::sdl::Renderer;
    if (name == "auto") return Renderer::Auto;
    if (name == "gpu") return Renderer::Gpu;
    if (name == "surface") return Renderer::Surface;
    return std::nullopt;
}

// The option table, bound to an Options.
struct Table {
    CLI::App app;
    Options& o;
    // The names given for these, empty when none was: the defaults are
    // those of Options.
    std::string paper;
    std::string renderer;
    // What each option says when its value is refused ("needs ...").
    std::map<std::string, std::string> needs;
    // The settings the command line gave, which no file changes.
    std::set<std::string> from_command_line;
    // The option whose values CLI11 checked last. After the words are
    // split, CLI11 takes the options given one at a time, checks each one's
    // values and then converts them; a value refused or one that does not
    // convert (a switch's "maybe") is this option's.
    std::string checking;

    Table(Options& options, const ProgramInfo& program);
    void add_value(const char* name, const char* value_name, std::string& target, const char* help);
    void add_switch(const char* name, bool& target, const char* help);
    // A check that lets `valid` values through; what it says on a fault is
    // the option's own message (need), not its text.
    CLI::Validator check(std::string name, bool (*valid)(const std::string&));
    std::string need(const std::string& name) const {
        const auto found = needs.find(name);
        return found != needs.end() ? found->second : "needs a value";
    }
};

CLI::Validator Table::check(std::string name, bool (*valid)(const std::string&)) {
    return CLI::Validator(
        [this, name = std::move(name), valid](std::string& text) {
            checking = name;
            return valid(text) ? std::string() : std::string("refused");
        },
        "", "");
}

void Table::add_value(const char* name, const char* value_name, std::string& target, const char* help) {
    app.add_option(name, target, help)->type_name(value_name);
}

void Table::add_switch(const char* name, bool& target, const char* help) {
    app.add_flag(name, target, help);
    needs[name] = "needs true or false";
}

Table::Table(Options& options, const ProgramInfo& program)
    : app(std::string(program.name) + ": write stories in BIG or little letters, for young children.\n"
          "The options set up the computer Kibo runs on; a child never needs one.",
          program.name),
      o(options) {
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.get_formatter()->label("Usage", "usage");
    app.get_formatter()->column_width(24);
    app.allow_extras();  // told as "unknown option" below
    app.footer(HELP_FOOTER);

    add_value("--dir", "DIR", o.dir,
              "the folder that holds the story files (default: Kibo\n"
              "in the documents folder, made at the first start)");
    add_value("--printer", "PRINTER", o.printer,
              "pdf[:FOLDER]  each print a PDF in FOLDER (default:\n"
              "              the story folder); the default\n"
              "cups[:QUEUE]  each print also sent to a CUPS queue\n"
              "              (default: the default queue)\n"
              "raw:FILE      the printer's bytes appended to FILE\n"
              "none          no printer is plugged in");
    app.add_option("--paper", paper, "the printer's paper (default letter)")
        ->type_name("letter|a4")
        ->check(check("--paper", [](const std::string& t) { return devices::paper_named(t).has_value(); }));
    needs["--paper"] = "needs letter or a4";
    add_switch("--open-prints", o.open_prints, "open each finished print with the desktop's viewer");
    add_switch("--mute", o.window.mute, "no sound");
    const std::string default_scale = std::to_string(host::sdl::SdlOptions{}.scale);
    app.add_option("--scale", o.window.scale, "the window starts N times the screen's size\n(default " + default_scale + ")")
        ->type_name("N")
        ->check(check("--scale", [](const std::string& t) { return number_in(t, 1, 16); }));
    needs["--scale"] = "needs a number from 1 to 16";
    add_switch("--fullscreen", o.window.fullscreen, "start in full screen (Alt+Enter or F11 switches)");
    app.add_option("--renderer", renderer,
                   "how the window is drawn: surface (by the program,\n"
                   "only what changed; no graphics driver), gpu (SDL's\n"
                   "accelerated renderer), auto (the surface where the\n"
                   "window system offers one; the default)")
        ->type_name("auto|gpu|surface")
        ->check(check("--renderer", [](const std::string& t) { return renderer_named(t).has_value(); }));
    needs["--renderer"] = "needs auto, gpu or surface";
    add_switch("--kiosk", o.window.kiosk,
               "for a classroom: full screen, and only QUIT ends Kibo\n"
               "(the window's close button and Alt+F4 do nothing;\n"
               "SIGTERM still saves and ends it)");
    app.add_option("--config", o.config,
                   "the settings file (default:\n"
                   "$XDG_CONFIG_HOME/kibo/kibo.conf, else\n"
                   "~/.config/kibo/kibo.conf; with --headless, none\n"
                   "unless named)")
        ->type_name("FILE")
        ->configurable(false);
    app.add_flag("--headless", o.headless, "run without a window on a virtual clock, driven by\na script")
        ->configurable(false);
    add_value("--script", "FILE", o.script, "headless: the script of keys and looks");
    app.get_option("--script")->configurable(false);
    app.add_option("--start-ticks", o.start_ticks, "headless: the time of day at start, in clock ticks\n(default 08:00)")
        ->type_name("N")
        ->configurable(false)
        ->check(check("--start-ticks", [](const std::string& t) { return number_in(t, 0u, pc::bios::TICKS_PER_DAY - 1); }));
    needs["--start-ticks"] = "needs a tick of the day (0 to " + std::to_string(pc::bios::TICKS_PER_DAY - 1) + ")";
    app.set_help_flag("-h,--help", "print this help and end")->configurable(false);
    app.set_version_flag("--version", std::string(program.name) + " " + program.version,
                         "print the program's name and version and end")
        ->configurable(false);
    // Every option notes itself when CLI11 takes it up (checking); a switch's
    // value is converted, not checked, so this is all the check it has.
    for (CLI::Option* opt : app.get_options()) opt->check(check(opt->get_name(), [](const std::string&) { return true; }));
}

// An option that wants a value and found none: CLI11 takes the word after
// an option as its value, whatever it is, so only the last word can lack
// one ("--dir" or "--dir=").
std::string missing_value(const Table& t, int argc, const char* const* argv) {
    if (argc < 2) return {};
    const std::string last = argv[argc - 1];
    const CLI::Option* opt = t.app.get_option_no_throw(last.substr(0, last.find('=')));
    return opt != nullptr ? opt->get_name() + " needs a value" : std::string();
}


// A path in the file: "~/..." is under the home folder, and anything else
// must be a full path, as the folder the file is read from means nothing.
bool file_path(std::string& path, const UserEnvironment& env, std::string& error) {
    if (path == "~" || path.starts_with("~/")) {
        if (env.home.empty()) {
            error = "starts with ~, and HOME is not set";
            return false;
        }
        path = env.home + path.substr(1);
    }
    if (!path.starts_with('/')) {
        error = "needs a full path (/... or ~/...)";
        return false;
    }
    return true;
}

// The value of a setting as the option reads it: the paths in it made whole.
bool file_value(const std::string& name, std::string& value, const UserEnvironment& env, std::string& error) {
    if (name == "dir") return file_path(value, env, error);
    if (name == "printer") {
        for (const std::string_view kind : {"pdf:", "raw:"}) {
            if (!value.starts_with(kind)) continue;
            std::string path = value.substr(kind.size());
            if (!file_path(path, env, error)) return false;
            value = std::string(kind) + path;
        }
    }
    return true;
}

// Which of the files a setting comes from: the computer's own (for every
// user) or the user's, which wins over it.
enum class SettingsLayer : uint8_t { System, User };

// One setting of a file, through its option; a fault as "FILE:LINE: ...".
std::string apply_setting(Table& t, const std::string& file, SettingsLayer layer, const ConfigSetting& s,
                          const UserEnvironment& env) {
    const std::string at = file + ":" + std::to_string(s.line) + ": ";
    CLI::Option* opt = t.app.get_option_no_throw("--" + s.name);
    if (opt == nullptr) return at + "unknown setting '" + s.name + "' (see --help)";
    const std::string label = at + s.name;
    if (!opt->get_configurable()) return label + " is for the command line only";
    if (t.from_command_line.contains(s.name)) return {};  // the command line wins
    std::string value = s.value;
    if (value.empty()) return label + " needs a value";
    if (std::string error; !file_value(s.name, value, env, error)) return label + " " + error;
    if (opt->get_expected_min() == 0 && value != "true" && value != "false") return label + " " + t.need(opt->get_name());
    // The user's file replaces what the computer's set.
    if (layer == SettingsLayer::User) opt->clear();
    try {
        opt->add_result(value);
        opt->run_callback();
    } catch (const CLI::ParseError&) {
        return label + " " + t.need(opt->get_name());
    }
    t.o.given[s.name] = label;
    return {};
}

// Reads one settings file into the table. A file that is not there is no
// fault unless it was named (--config); `read` says whether it was there.
std::string apply_config_file(Table& t, const std::string& file, SettingsLayer layer, bool named,
                              const UserEnvironment& env, bool& read) {
    std::string text, error;
    read = false;
    switch (read_settings_file(file, text, error)) {
        case FileRead::Missing:
            return named ? "--config " + file + ": cannot read it: no such file" : std::string();
        case FileRead::Refused:
            return (named ? "--config " : "") + file + ": " + error;
        case FileRead::Read:
            break;
    }
    read = true;
    const ConfigText config = read_config_text(text);
    if (!config.error.empty()) return file + ":" + std::to_string(config.error_line) + ": " + config.error;
    for (const ConfigSetting& s : config.settings)
        if (std::string fault = apply_setting(t, file, layer, s, env); !fault.empty()) return fault;
    return {};
}

// The files to read: the computer's own (the first of $XDG_CONFIG_DIRS that
// has one), then --config FILE or else the user's own. Headless runs read
// only the one --config names, so that test runs never see the computer's
// settings nor the user's.
std::string apply_config_files(Table& t, const UserEnvironment& env) {
    const bool named = t.app.get_option("--config")->count() > 0;
    bool read = false;
    if (!t.o.headless) {
        for (const std::string& file : system_config_paths(env)) {
            if (std::string f = apply_config_file(t, file, SettingsLayer::System, false, env, read); !f.empty()) return f;
            if (read) break;
        }
    }
    const std::string file = named ? t.o.config : t.o.headless ? std::string() : default_config_path(env);
    if (file.empty()) return {};
    return apply_config_file(t, file, SettingsLayer::User, named, env, read);
}

// What the options say together.
std::string cross_check(const Table& t) {
    const Options& o = t.o;
    if (o.headless && o.script.empty()) return "--headless needs --script FILE";
    if (!o.headless && !o.script.empty()) return "--script goes with --headless";
    if (!o.headless && t.app.get_option("--start-ticks")->count() > 0) return "--start-ticks goes with --headless";
    return {};
}

OptionsOutcome fault(std::string message) { return {OptionsOutcome::Fault, std::move(message)}; }

}  // namespace

OptionsOutcome read_options(int argc, const char* const* argv, const ProgramInfo& program,
                            const UserEnvironment& env, Options& options) {
    Table t(options, program);
    try {
        t.app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {OptionsOutcome::Done, t.app.help()};
    } catch (const CLI::CallForVersion& e) {
        return {OptionsOutcome::Done, std::string(e.what()) + "\n"};
    } catch (const CLI::ArgumentMismatch& e) {
        const std::string missing = missing_value(t, argc, argv);
        return fault(missing.empty() ? e.what() : missing);
    } catch (const CLI::ValidationError& e) {
        return fault(t.checking.empty() ? e.what() : t.checking + " " + t.need(t.checking));
    } catch (const CLI::ConversionError& e) {
        return fault(t.checking.empty() ? e.what() : t.checking + " " + t.need(t.checking));
    } catch (const CLI::ParseError& e) {
        return fault(e.what());
    }
    if (const auto extra = t.app.remaining(); !extra.empty()) return fault("unknown option " + extra.front() + " (see --help)");
    for (const CLI::Option* opt : t.app.get_options()) {
        if (opt->count() == 0) continue;
        options.given[opt->get_name().substr(2)] = opt->get_name();
        t.from_command_line.insert(opt->get_name().substr(2));
    }
    if (std::string f = apply_config_files(t, env); !f.empty()) return fault(std::move(f));
    if (std::string f = cross_check(t); !f.empty()) return fault(std::move(f));
    if (!t.paper.empty()) options.paper = *devices::paper_named(t.paper);
    if (!t.renderer.empty()) options.window.renderer = *renderer_named(t.renderer);
    return {};
}

}  // namespace app
