// SPDX-License-Identifier: GPL-3.0-or-later
// The few facts about the user that the host takes from the environment:
// the home folder and the XDG folders under it. They are read once, in
// main(); everything else takes them as plain values, so that a test can
// hand in any home it likes.
#pragma once

#include <string>
#include <vector>

namespace app {

struct UserEnvironment {
    // $HOME when it is an absolute path, else empty (no home is known).
    std::string home;
    // $XDG_CONFIG_HOME when it is an absolute path, else HOME/.config, else
    // empty. A relative value is ignored, as the XDG rules say.
    std::string config_home;
    // $XDG_STATE_HOME when it is an absolute path, else HOME/.local/state,
    // else empty: where copies of stories that could not be saved are kept.
    std::string state_home;
    // The computer's own settings folders, the most important first: the
    // absolute paths of $XDG_CONFIG_DIRS (separated by colons), else
    // /etc/xdg. Where a school's administrator keeps settings for every user.
    std::vector<std::string> config_dirs;

    // The environment of this process.
    static UserEnvironment from_process();
    // The same rules over given values (null: the variable is not set).
    static UserEnvironment from_values(const char* home, const char* xdg_config_home,
                                       const char* xdg_state_home = nullptr, const char* xdg_config_dirs = nullptr);
};

}  // namespace app
