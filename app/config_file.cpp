// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting kibo.conf into its settings, line by line, so that every fault
// can name its line.
#include "config_file.h"

#include <algorithm>
#include <cctype>

#include "host/fill_text.h"

namespace app {

using host::fill;

namespace {

using Words = kibo::HostTexts::Options;

// Under a settings folder ($XDG_CONFIG_HOME, one of $XDG_CONFIG_DIRS).
constexpr const char* CONFIG_FILE_PLACE = "/kibo/kibo.conf";

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool name_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

// A value in double quotes; false when the quote is not closed or something
// other than a comment follows it.
bool quoted_value(std::string_view s, std::string& value, const Words& words, std::string& error) {
    size_t i = 1;
    for (; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        value += s[i];
    }
    if (i >= s.size()) {
        error = words.quote_not_closed;
        return false;
    }
    const std::string_view rest = trimmed(s.substr(i + 1));
    if (!rest.empty() && rest.front() != '#') {
        error = words.after_quote;
        return false;
    }
    return true;
}

// A value without quotes: up to a `#` after a blank.
std::string plain_value(std::string_view s) {
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] == '#' && blank(s[i - 1])) return std::string(trimmed(s.substr(0, i)));
    return std::string(s);
}

// One line that is neither blank nor a comment.
bool read_setting(std::string_view line, ConfigSetting& setting, const Words& words, std::string& error) {
    for (const char c : line) {
        if (std::iscntrl(static_cast<unsigned char>(c)) != 0 && c != '\t') {
            error = words.control_character;
            return false;
        }
    }
    const size_t eq = line.find('=');
    const std::string_view name = trimmed(line.substr(0, eq));
    if (eq == std::string_view::npos || name.empty() || std::isalpha(static_cast<unsigned char>(name.front())) == 0 ||
        !std::all_of(name.begin(), name.end(), name_character)) {
        error = words.not_a_setting;
        return false;
    }
    setting.name = name;
    const std::string_view value = trimmed(line.substr(eq + 1));
    if (value.starts_with('"')) return quoted_value(value, setting.value, words, error);
    setting.value = value.starts_with('#') ? std::string() : plain_value(value);
    return true;
}

}  // namespace

ConfigText read_config_text(std::string_view text, const kibo::HostTexts& texts) {
    const Words& words = texts.options;
    ConfigText result;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // the mark some editors put first
    for (int number = 1; !text.empty(); ++number) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);  // written on another system
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        ConfigSetting setting;
        setting.line = number;
        std::string error;
        if (read_setting(line, setting, words, error)) {
            for (const ConfigSetting& earlier : result.settings)
                if (earlier.name == setting.name)
                    error = fill(words.set_already, {setting.name, std::to_string(earlier.line)});
        }
        if (!error.empty()) {
            result.error_line = number;
            result.error = std::move(error);
            result.settings.clear();
            return result;
        }
        result.settings.push_back(std::move(setting));
    }
    return result;
}

std::string default_config_path(const UserEnvironment& env) {
    return env.config_home.empty() ? std::string() : env.config_home + CONFIG_FILE_PLACE;
}

std::vector<std::string> system_config_paths(const UserEnvironment& env) {
    std::vector<std::string> paths;
    for (const std::string& dir : env.config_dirs) paths.push_back(dir + CONFIG_FILE_PLACE);
    return paths;
}

}  // namespace app
