// SPDX-License-Identifier: GPL-3.0-or-later
// The one place the host reads the user's environment.
#include "user_environment.h"

#include <cstdlib>
#include <string_view>

namespace app {
namespace {

// Null, empty and relative values all come back empty. Trailing slashes go, so callers can append
// "/.config" directly: "/home/ana//" becomes "/home/ana", while "/" alone stays.
std::string absolute_or_empty(const char* value) {
    if (value == nullptr || value[0] != '/') return {};
    std::string path = value;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The absolute paths of a colon-separated list; the others are ignored, as
// the XDG rules say.
std::vector<std::string> absolute_list(std::string_view list) {
    std::vector<std::string> paths;
    while (!list.empty()) {
        const size_t colon = list.find(':');
        // The copy ends the entry with a null; a pointer into the view would run on through the
        // rest of the list.
        const std::string entry(list.substr(0, colon));
        // The last entry has no colon, and npos + 1 wraps to 0, which would remove nothing and
        // loop for ever.
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
        if (std::string path = absolute_or_empty(entry.c_str()); !path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

constexpr const char* DEFAULT_CONFIG_DIRS = "/etc/xdg";

}  // namespace

UserEnvironment UserEnvironment::from_values(const char* home, const char* xdg_config_home,
                                             const char* xdg_state_home, const char* xdg_config_dirs) {
    UserEnvironment env;
    env.home = absolute_or_empty(home);
    env.config_home = absolute_or_empty(xdg_config_home);
    // Without a home this stays empty rather than becoming "/.config" at the root.
    if (env.config_home.empty() && !env.home.empty()) env.config_home = env.home + "/.config";
    env.state_home = absolute_or_empty(xdg_state_home);
    if (env.state_home.empty() && !env.home.empty()) env.state_home = env.home + "/.local/state";
    if (xdg_config_dirs != nullptr) env.config_dirs = absolute_list(xdg_config_dirs);
    // Also reached when the variable is set but holds no absolute path, as in "conf:".
    if (env.config_dirs.empty()) env.config_dirs = absolute_list(DEFAULT_CONFIG_DIRS);
    return env;
}

UserEnvironment UserEnvironment::from_process() {
    // The values are copied into strings, so later changes to the environment don't reach the
    // result.
    return from_values(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_STATE_HOME"),
                       std::getenv("XDG_CONFIG_DIRS"));
}

}  // namespace app
