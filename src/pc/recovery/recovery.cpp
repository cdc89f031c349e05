// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies on the host's file system: the folders made and opened one
// step at a time relative to the one before, the copy made new and synced.
#include "pc/recovery/recovery.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "pc/dos/host_directory.h"
#include "pc/host_files.h"
#include "pc/machine.h"

namespace pc::recovery {
namespace {

constexpr uint16_t OWN_FOLDER_MODE = 0700;
constexpr uint16_t COPY_MODE = 0600;
constexpr int MOST_COPIES_A_SECOND = 100;

// The false result lets a caller record the reason and give up in one return statement. errno is
// passed by value, so building the text cannot disturb it.
bool failed(std::string& error, const std::string& path, int error_number) {
    error = path + ": " + std::strerror(error_number);
    return false;
}

// The base and its missing parents, made 0700; links in it are the user's.
bool open_base(HostFiles& files, const std::string& base, HeldHandle& folder, std::string& error) {
    if (base.empty() || base.front() != '/') {
        error = "no folder for recovery copies (neither XDG_STATE_HOME nor HOME is set)";
        return false;
    }
    FileHandle opened = NO_HANDLE;
    const int open_error = files.open_path(base, true, opened);
    folder.reset(opened);
    return open_error == 0 || failed(error, base, open_error);
}

// One of the program's own folders inside `parent`: made if missing, never
// through a link, this user's, and private.
bool open_own(HostFiles& files, HeldHandle& parent, const std::string& name, const std::string& path,
              std::string& error) {
    if (const int made = files.make_folder(parent.get(), name, OWN_FOLDER_MODE); made != 0 && made != EEXIST)
        return failed(error, path, made);
    FileHandle opened = NO_HANDLE;
    if (const int open_error = files.open_folder(parent.get(), name, opened)) {
        if (open_error == ELOOP || open_error == ENOTDIR) {
            error = path + ": a link or not a folder";
            return false;
        }
        return failed(error, path, open_error);
    }
    parent.reset(opened);
    EntryInfo info;
    if (const int info_error = files.info(opened, info)) return failed(error, path, info_error);
    if (!info.owned) {
        error = path + ": a folder of another user";
        return false;
    }
    if (info.permissions != OWN_FOLDER_MODE) {
        if (const int chmod_error = files.set_permissions(opened, OWN_FOLDER_MODE))
            return failed(error, path, chmod_error);
    }
    return true;
}

// The folder of the copies, opened step by step into `folder`.
bool open_folder(HostFiles& files, const RecoveryState& r, HeldHandle& folder, std::string& path,
                 std::string& error) {
    if (!open_base(files, r.base, folder, error)) return false;
    path = r.base;
    size_t start = 0;
    while (start < r.path.size()) {
        size_t end = r.path.find('/', start);
        if (end == std::string::npos) end = r.path.size();
        const std::string name = r.path.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            error = r.path + ": '..' has no place in the recovery folder";
            return false;
        }
        path += "/" + name;
        if (!open_own(files, folder, name, path, error)) return false;
    }
    return true;
}

// How copies are named in one place: TITLE-YYYYMMDD-HHMMSS.KBO with words
// before the title and after it.
struct CopyName {
    std::string_view before;
    std::string_view after;
};

// In the program's own folder.
constexpr CopyName IN_RECOVERY_FOLDER{"", ""};
// Among the stories: a base name far longer than a DOS name's 8 letters, so
// that the library never takes it for a story, and says what it is.
constexpr CopyName IN_STORY_FOLDER{"", "-recovered"};
// Among whatever else the user's state folder holds.
constexpr CopyName IN_STATE_FOLDER{"kibo-recovered-", ""};

std::string copy_name(const CopyName& form, std::string_view title, const std::tm& when, int attempt) {
    std::string name(form.before);
    const size_t title_start = name.size();
    for (char c : title) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        name += plain ? c : '_';
    }
    if (name.size() == title_start) name += "STORY";
    name += form.after;
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &when);
    name += stamp;
    // Appended piece by piece: GCC 12 warns wrongly about operator+ chains of
    // literals and strings in optimised builds.
    if (attempt > 1) {
        name += '-';
        name += std::to_string(attempt);
    }
    name += ".KBO";
    return name;
}

// Every byte, synced; the host's error otherwise.
int write_all(HostFiles& files, FileHandle file, std::span<const uint8_t> bytes) {
    const Transfer t = files.write(file, bytes);
    if (t.bytes != bytes.size()) return t.error != 0 ? t.error : EIO;
    return files.sync(file);
}

// What a copy is: its title and bytes.
struct Story {
    std::string_view title;
    std::span<const uint8_t> bytes;
};

// A new file in the folder, written and synced; a half-written one is removed.
bool write_copy(HostFiles& files, FileHandle folder, const std::string& folder_path, const CopyName& form,
                const Story& story, std::string& path, std::string& error) {
    const std::string_view title = story.title;
    const std::span<const uint8_t> bytes = story.bytes;
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    for (int attempt = 1; attempt <= MOST_COPIES_A_SECOND; ++attempt) {
        const std::string name = copy_name(form, title, when, attempt);
        path = folder_path + "/" + name;
        FileHandle file = NO_HANDLE;
        const int create_error = files.create_file(folder, name, COPY_MODE, file);
        if (create_error == EEXIST) continue;
        if (create_error != 0) return failed(error, path, create_error);
        const int write_error = write_all(files, file, bytes);
        const int close_error = files.close(file);
        if (write_error == 0 && close_error == 0) {
            files.sync(folder);
            return true;
        }
        files.remove(folder, name);
        return failed(error, path, write_error != 0 ? write_error : close_error);
    }
    error = folder_path + ": too many copies of " + std::string(title) + " in one second";
    return false;
}

// The program's own recovery folder.
bool keep_in_recovery_folder(Machine& m, const Story& story, std::string& path, std::string& error) {
    HostFiles& files = *m.link.files;
    HeldHandle folder(files);
    std::string folder_path;
    return open_folder(files, m.recovery, folder, folder_path, error) &&
           write_copy(files, folder.get(), folder_path, IN_RECOVERY_FOLDER, story, path, error);
}

// The story folder, as DOS holds it open.
bool keep_in_story_folder(Machine& m, const Story& story, std::string& path, std::string& error) {
    const dos::HostFolder& folder = m.dos.folder;
    if (dos::folder_error(folder) != 0) {
        error = folder.path + ": the story folder is not there";
        return false;
    }
    return write_copy(*folder.files, folder.handle, folder.path, IN_STORY_FOLDER, story, path, error);
}

// The user's state folder itself, where the recovery folder's own folders
// would be.
bool keep_in_state_folder(Machine& m, const Story& story, std::string& path, std::string& error) {
    HostFiles& files = *m.link.files;
    HeldHandle folder(files);
    return open_base(files, m.recovery.base, folder, error) &&
           write_copy(files, folder.get(), m.recovery.base, IN_STATE_FOLDER, story, path, error);
}

}  // namespace

KeptCopy keep_copy(Machine& m, std::string_view title, std::span<const uint8_t> bytes) {
    RecoveryState& r = m.recovery;
    r.kept_path.clear();
    r.error.clear();
    const Story story{title, bytes};
    using Place = bool (*)(Machine&, const Story&, std::string&, std::string&);
    for (const Place place : {keep_in_recovery_folder, keep_in_story_folder, keep_in_state_folder}) {
        std::string path, error;
        if (place(m, story, path, error)) {
            r.kept_path = path;
            return KeptCopy{true, r.kept_path.c_str(), r.error.c_str()};
        }
        // A state folder that cannot be opened fails two places alike.
        if (r.error == error || r.error.ends_with("; " + error)) continue;
        if (!r.error.empty()) r.error += "; ";
        r.error += error;
    }
    return KeptCopy{false, "", r.error.c_str()};
}

}  // namespace pc::recovery
