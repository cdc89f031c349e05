// The one place the host reads the user's environment.
#include "user_environment.h"

#include <cstdlib>

namespace app {
namespace {

std::string absolute_or_empty(const char* value) {
    // The null test must come first; an empty value fails the second test, since its first
    // character is the terminator.
    if (value == nullptr || value[0] != '/') return {};
    // Trailing slashes go, so "/home/kim//" becomes "/home/kim", but a lone "/" stays.
    std::string path = value;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

UserEnvironment UserEnvironment::from_values(const char* home, const char* xdg_config_home,
                                             const char* xdg_state_home) {
    UserEnvironment env;
    env.home = absolute_or_empty(home);
    env.config_home = absolute_or_empty(xdg_config_home);
    // Relies on env.home being set above; without the home check, an unknown home would give
    // "/.config" at the root.
    if (env.config_home.empty() && !env.home.empty()) env.config_home = env.home + "/.config";
    env.state_home = absolute_or_empty(xdg_state_home);
    if (env.state_home.empty() && !env.home.empty()) env.state_home = env.home + "/.local/state";
    return env;
}

UserEnvironment UserEnvironment::from_process() {
    // getenv's pointers belong to the environment; from_values copies the text before returning.
    return from_values(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_STATE_HOME"));
}

}  // namespace app
