// SPDX-License-Identifier: GPL-3.0-or-later
// Where the stories live when no folder is named: "Kibo" inside the user's
// documents folder, made at the first start, so that a child who starts Kibo
// from the desktop's menu finds the stories there again.
//
// The documents folder is the one the user's user-dirs.dirs names
// (XDG_DOCUMENTS_DIR, under the config home), else HOME/Documents. Links on
// the way are followed: the documents folder and what is in it are the
// user's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "languages/host_texts.h"
#include "user_environment.h"

namespace app {

inline constexpr const char* STORY_FOLDER_NAME = "Kibo";

// The documents folder as the text of a user-dirs.dirs file sets it, by the
// file's rules: a line XDG_DOCUMENTS_DIR="$HOME/Path" or XDG_DOCUMENTS_DIR="/Path"
// (shell-escaped inside the quotes), `#` lines ignored, the last such line
// counting. Empty when the text sets none that follows the rules.
std::optional<std::string> documents_in_user_dirs(std::string_view text, const std::string& home);

// The user's documents folder; empty when there is no home to find it by.
// `error` names a user-dirs.dirs that is there and cannot be read.
std::string documents_folder(const UserEnvironment& env, const kibo::HostTexts& texts, std::string& error);

// Makes the story folder DOCUMENTS/Kibo when it is not there yet, and the
// documents folder too if needs be (but never the home folder itself). The
// folder in `folder`; false with the reason in `error`.
bool make_default_story_folder(const UserEnvironment& env, const kibo::HostTexts& texts, std::string& folder,
                               std::string& error);

// A story folder that is named (--dir, the settings file): used as it is,
// or made (private, as the default one) when it is not there yet and the
// folder it would be in is. False with "FOLDER: reason" in `error`, in the
// words of `texts` (as every fault here).
bool make_named_story_folder(const std::string& folder, const kibo::HostTexts& texts, std::string& error);

}  // namespace app
