// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of kibo.conf, where parents and teachers keep the host options
// that Kibo starts with: one `name = value` a line, the names those of the
// long options without their dashes.
//
//   # the classroom's computer
//   dir = ~/Stories
//   kiosk = true
//   printer = cups:Classroom
//
// A line that starts with `#` is a comment, and so is the rest of a line
// from a `#` after a blank. A value may stand in double quotes, which keep
// everything in them (a `\` keeps the character after it); without them it
// ends at the end of the line, its blanks around it dropped. What the names
// and values mean is the option table's business (options.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "languages/host_texts.h"
#include "user_environment.h"

namespace app {

struct ConfigSetting {
    int line = 0;  // from 1
    std::string name;
    std::string value;
};

struct ConfigText {
    std::vector<ConfigSetting> settings;
    // When a line is not understood: its number and what is wrong with it.
    int error_line = 0;
    std::string error;
};

// The settings of a file's text, in their order; a name given twice is a
// fault of the second line. Faults in the words of `texts`.
ConfigText read_config_text(std::string_view text, const kibo::HostTexts& texts);

// $XDG_CONFIG_HOME/kibo/kibo.conf, else ~/.config/kibo/kibo.conf; empty
// when neither is known.
std::string default_config_path(const UserEnvironment& env);

// The places of the computer's own settings file, for every user, the most
// important first: kibo/kibo.conf in each of $XDG_CONFIG_DIRS (else
// /etc/xdg/kibo/kibo.conf). The first of them that is there is read, before
// the user's file.
std::vector<std::string> system_config_paths(const UserEnvironment& env);

}  // namespace app
