// SPDX-License-Identifier: GPL-3.0-or-later
// The default story folder: finding the documents folder and making Kibo's
// folder in it.
#include "story_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/fill_text.h"
#include "settings_file.h"

namespace app {

using host::fill;

namespace {

using Words = kibo::HostTexts::Folders;

constexpr std::string_view DOCUMENTS_KEY = "XDG_DOCUMENTS_DIR";
constexpr std::string_view HOME_PREFIX = "$HOME";

void skip_blanks(std::string_view& s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
}

// The folder one line sets, when it is a line of the documents folder that
// follows the file's rules.
std::optional<std::string> documents_on_line(std::string_view line, const std::string& home) {
    skip_blanks(line);
    if (!line.starts_with(DOCUMENTS_KEY)) return std::nullopt;
    line.remove_prefix(DOCUMENTS_KEY.size());
    skip_blanks(line);
    if (!line.starts_with('=')) return std::nullopt;
    line.remove_prefix(1);
    skip_blanks(line);
    if (!line.starts_with('"')) return std::nullopt;
    line.remove_prefix(1);
    std::string path;
    if (line.starts_with(HOME_PREFIX) && (line.size() > HOME_PREFIX.size()) &&
        (line[HOME_PREFIX.size()] == '/' || line[HOME_PREFIX.size()] == '"')) {
        if (home.empty()) return std::nullopt;
        path = home;
        line.remove_prefix(HOME_PREFIX.size());
    } else if (!line.starts_with('/')) {
        return std::nullopt;
    }
    // The rest up to the closing quote, shell-escaped: a backslash keeps the
    // character after it.
    for (size_t i = 0;; ++i) {
        if (i >= line.size() || line[i] == '\0') return std::nullopt;
        if (line[i] == '"') break;
        if (line[i] == '\\' && ++i >= line.size()) return std::nullopt;
        path += line[i];
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::optional<std::string> documents_in_user_dirs(std::string_view text, const std::string& home) {
    std::optional<std::string> found;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (auto folder = documents_on_line(line, home)) found = std::move(folder);
    }
    return found;
}

std::string documents_folder(const UserEnvironment& env, const kibo::HostTexts& texts, std::string& error) {
    if (!env.config_home.empty()) {
        const std::string file = env.config_home + "/user-dirs.dirs";
        std::string text;
        switch (read_settings_file(file, texts, text, error)) {
            case FileRead::Read:
                if (auto folder = documents_in_user_dirs(text, env.home)) return *folder;
                break;
            case FileRead::Missing:
                break;
            case FileRead::Refused:
                error = file + ": " + error;
                return {};
        }
    }
    return env.home.empty() ? std::string() : env.home + "/Documents";
}

namespace {

// `path` is a folder, or can be made one; the reason when not.
bool make_folder(const std::string& path, mode_t mode, const Words& words, std::string& error) {
    if (mkdir(path.c_str(), mode) == 0) return true;
    const int made_error = errno;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        error = path + ": " + words.default_not_a_folder;
        return false;
    }
    // A link that leads nowhere gives EEXIST to mkdir and ENOENT to stat.
    const int stat_error = errno;
    if (made_error == EEXIST && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        error = path + ": " + fill(words.link_to_nowhere, {std::strerror(stat_error)});
        return false;
    }
    error = path + ": " + std::strerror(made_error == EEXIST ? stat_error : made_error);
    return false;
}

// The first folder on the way to `path` (or `path` itself) that is a link
// leading nowhere, which no folder can be made under; empty when none is.
std::string link_to_nowhere_on(const std::string& path) {
    std::filesystem::path way;
    for (const auto& part : std::filesystem::path(path)) {
        way /= part;
        struct stat info {};
        if (lstat(way.c_str(), &info) != 0) return {};
        if (S_ISLNK(info.st_mode) && stat(way.c_str(), &info) != 0 && errno == ENOENT) return way.string();
    }
    return {};
}

}  // namespace

bool make_default_story_folder(const UserEnvironment& env, const kibo::HostTexts& texts, std::string& folder,
                               std::string& error) {
    const Words& words = texts.folders;
    if (env.home.empty()) {
        error = words.no_home;
        return false;
    }
    struct stat info {};
    if (stat(env.home.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = fill(words.home_missing, {env.home});
        return false;
    }
    const std::string documents = documents_folder(env, texts, error);
    if (!error.empty()) return false;
    // The documents folder is the user's and is made as the desktop makes
    // it; missing folders above it are made the same way.
    std::error_code ec;
    std::filesystem::create_directories(documents, ec);
    if (std::error_code is_ec; !std::filesystem::is_directory(documents, is_ec)) {
        if (const std::string link = link_to_nowhere_on(documents); !link.empty())
            error = link + ": " + fill(words.link_to_nowhere, {std::strerror(ENOENT)});
        else
            error = documents + ": " + (std::filesystem::exists(documents, is_ec) ? words.not_a_folder : ec.message());
        return false;
    }
    // Kibo's folder is private: the stories are a child's own, on a computer
    // that other accounts may share, and nothing needs another account to
    // read them (a print reaches CUPS as bytes, not as a path).
    folder = documents + "/" + STORY_FOLDER_NAME;
    return make_folder(folder, 0700, words, error);
}

bool make_named_story_folder(const std::string& folder, const kibo::HostTexts& texts, std::string& error) {
    const Words& words = texts.folders;
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        error = folder + ": " + words.not_a_folder;
        return false;
    }
    std::string_view trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    std::filesystem::path parent = std::filesystem::path(trimmed).parent_path();
    if (parent.empty()) parent = ".";
    if (stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder + ": " + fill(words.cannot_make_in, {parent.string()});
        return false;
    }
    return make_folder(folder, 0700, words, error);
}

}  // namespace app
