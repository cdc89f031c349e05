// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "host/fill_text.h"
#include "pc/bios/time.h"
#include "settings_file.h"

namespace app {

using host::fill;

// `name` is the long option's name without its dashes, the key that read_options and apply_setting
// store under. An option that was never given is named as on the command line, so a fault about a
// default still has a label: the default printer gives "--printer".
std::string Options::where(const std::string& name) const {
    const auto found = given.find(name);
    return found != given.end() ? found->second : "--" + name;
}

namespace {

// Both bounds must have the same type, as T is deduced from the two, and T also decides what is
// parsed: with an unsigned T a minus sign is refused outright.
template <typename T>
bool number_in(const std::string& text, T low, T high) {
    T v{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that is no digit, so the whole text counts only when
    // it stopped at the end: "12" passes for 1 to 16, "12x" and " 12" do not. A number too large
    // for T sets `error`.
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && v >= low && v <= high;
}

// Used twice: as the check on the option's text, and in read_options to turn the accepted text
// into the value.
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
    const kibo::HostTexts& texts;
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
        return found != needs.end() ? found->second : texts.needs.value;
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

// The target keeps the value it had in Options unless the option is given, which is how the
// defaults work. `value_name` only shows in the help.
void Table::add_value(const char* name, const char* value_name, std::string& target, const char* help) {
    app.add_option(name, target, help)->type_name(value_name);
}

void Table::add_switch(const char* name, bool& target, const char* help) {
    app.add_flag(name, target, help);
    needs[name] = texts.needs.switch_value;
}

Table::Table(Options& options, const ProgramInfo& program)
    : app(fill(program.texts->help.about, {program.name}), program.name), o(options), texts(*program.texts) {
    const kibo::HostTexts::Help& help = texts.help;
    const kibo::HostTexts::Needs& need = texts.needs;
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)->group(help.options_heading);
    app.get_formatter()->label("Usage", help.usage_label);
    app.get_formatter()->label("OPTIONS", help.options_label);
    app.get_formatter()->column_width(24);
    app.allow_extras();  // told as "unknown option" below
    app.footer(help.footer);

    add_value("--dir", help.dir_value, o.dir, help.dir);
    add_value("--printer", help.printer_value, o.printer, help.printer);
    app.add_option("--paper", paper, help.paper)
        ->type_name("letter|a4")
        ->check(check("--paper", [](const std::string& t) { return devices::paper_named(t).has_value(); }));
    needs["--paper"] = need.paper;
    add_switch("--open-prints", o.open_prints, help.open_prints);
    add_switch("--mute", o.window.mute, help.mute);
    const std::string default_scale = std::to_string(host::sdl::SdlOptions{}.scale);
    app.add_option("--scale", o.window.scale, fill(help.scale, {default_scale}))
        ->type_name(help.number_value)
        ->check(check("--scale", [](const std::string& t) { return number_in(t, 1, 16); }));
    needs["--scale"] = need.scale;
    add_switch("--fullscreen", o.window.fullscreen, help.fullscreen);
    app.add_option("--renderer", renderer, help.renderer)
        ->type_name("auto|gpu|surface")
        ->check(check("--renderer", [](const std::string& t) { return renderer_named(t).has_value(); }));
    needs["--renderer"] = need.renderer;
    add_switch("--kiosk", o.window.kiosk, help.kiosk);
    app.add_option("--config", o.config, help.config)->type_name(help.file_value)->configurable(false);
    add_switch("--from-desktop", o.from_desktop, help.from_desktop);
    app.get_option("--from-desktop")->configurable(false);
    app.add_flag("--headless", o.headless, help.headless)->configurable(false);
    add_value("--script", help.file_value, o.script, help.script);
    app.get_option("--script")->configurable(false);
    app.add_option("--start-ticks", o.start_ticks, help.start_ticks)
        ->type_name(help.number_value)
        ->configurable(false)
        ->check(check("--start-ticks", [](const std::string& t) { return number_in(t, 0u, pc::bios::TICKS_PER_DAY - 1); }));
    needs["--start-ticks"] = fill(need.tick, {std::to_string(pc::bios::TICKS_PER_DAY - 1)});
    app.set_help_flag("-h,--help", help.help)->configurable(false);
    app.set_version_flag("--version", std::string(program.name) + " " + program.version, help.version)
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
    return opt != nullptr ? opt->get_name() + " " + t.texts.needs.value : std::string();
}


// A path in the file: "~/..." is under the home folder, and anything else
// must be a full path, as the folder the file is read from means nothing.
bool file_path(std::string& path, const UserEnvironment& env, const kibo::HostTexts& texts, std::string& error) {
    if (path == "~" || path.starts_with("~/")) {
        if (env.home.empty()) {
            error = texts.options.tilde_without_home;
            return false;
        }
        path = env.home + path.substr(1);
    }
    if (!path.starts_with('/')) {
        error = texts.options.needs_full_path;
        return false;
    }
    return true;
}

// The value of a setting as the option reads it: the paths in it made whole.
bool file_value(const std::string& name, std::string& value, const UserEnvironment& env, const kibo::HostTexts& texts,
                std::string& error) {
    if (name == "dir") return file_path(value, env, texts, error);
    if (name == "printer") {
        for (const std::string_view kind : {"pdf:", "raw:"}) {
            if (!value.starts_with(kind)) continue;
            std::string path = value.substr(kind.size());
            if (!file_path(path, env, texts, error)) return false;
            value = std::string(kind) + path;
        }
    }
    return true;
}

// One setting of a file, through its option; a fault as "FILE:LINE: ...".
std::string apply_setting(Table& t, const std::string& file, const ConfigSetting& s, const UserEnvironment& env) {
    const std::string at = file + ":" + std::to_string(s.line) + ": ";
    CLI::Option* opt = t.app.get_option_no_throw("--" + s.name);
    const kibo::HostTexts::Options& words = t.texts.options;
    if (opt == nullptr) return at + fill(words.unknown_setting, {s.name});
    const std::string label = at + s.name;
    if (!opt->get_configurable()) return at + fill(words.command_line_only, {s.name});
    if (t.from_command_line.contains(s.name)) return {};  // the command line wins
    std::string value = s.value;
    if (value.empty()) return label + " " + t.texts.needs.value;
    if (std::string error; !file_value(s.name, value, env, t.texts, error)) return label + " " + error;
    if (opt->get_expected_min() == 0 && value != "true" && value != "false") return label + " " + t.need(opt->get_name());
    // A setting of the user's file replaces what the computer's set (a file
    // sets a name once, and only one of the computer's is read).
    opt->clear();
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
std::string apply_config_file(Table& t, const std::string& file, bool named, const UserEnvironment& env,
                              bool& read) {
    std::string text, error;
    read = false;
    switch (read_settings_file(file, t.texts, text, error)) {
        case FileRead::Missing:
            return named ? "--config " + file + ": " + t.texts.options.no_such_file : std::string();
        case FileRead::Refused:
            return (named ? "--config " : "") + file + ": " + error;
        case FileRead::Read:
            break;
    }
    read = true;
    const ConfigText config = read_config_text(text, t.texts);
    if (!config.error.empty()) return file + ":" + std::to_string(config.error_line) + ": " + config.error;
    for (const ConfigSetting& s : config.settings)
        if (std::string fault = apply_setting(t, file, s, env); !fault.empty()) return fault;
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
            if (std::string f = apply_config_file(t, file, false, env, read); !f.empty()) return f;
            if (read) break;
        }
    }
    const std::string file = named ? t.o.config : t.o.headless ? std::string() : default_config_path(env);
    if (file.empty()) return {};
    return apply_config_file(t, file, named, env, read);
}

// What the options say together.
std::string cross_check(const Table& t) {
    const Options& o = t.o;
    const kibo::HostTexts::Options& words = t.texts.options;
    if (o.headless && o.script.empty()) return words.headless_needs_script;
    if (!o.headless && !o.script.empty()) return words.script_needs_headless;
    if (!o.headless && t.app.get_option("--start-ticks")->count() > 0) return words.ticks_need_headless;
    if (o.window.kiosk && o.open_prints) {
        // The viewer's window would stand over the kiosk, and a child could
        // leave Kibo through it.
        std::string why = words.open_prints_with_kiosk;
        for (const char* name : {"open-prints", "kiosk"})
            if (o.where(name) != std::string("--") + name) why += " (" + o.where(name) + ")";
        return why;
    }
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
    if (const auto extra = t.app.remaining(); !extra.empty())
        return fault(fill(t.texts.options.unknown_option, {extra.front()}));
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
