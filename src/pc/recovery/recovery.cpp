// Recovery copies on the host's file system: the folders made and opened one
// step at a time relative to the one before, the copy made new and synced.
#include "pc/recovery/recovery.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "pc/host_files.h"
#include "pc/machine.h"

namespace pc::recovery {
namespace {

constexpr uint16_t OWN_FOLDER_MODE = 0700;
constexpr uint16_t COPY_MODE = 0600;
constexpr int MOST_COPIES_A_SECOND = 100;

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

std::string copy_name(std::string_view title, const std::tm& when, int attempt) {
    std::string name;
    for (char c : title) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        name += plain ? c : '_';
    }
    if (name.empty()) name = "STORY";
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

// A new file in the folder, written and synced; a half-written one is removed.
bool write_copy(HostFiles& files, FileHandle folder, const std::string& folder_path, std::string_view title,
                std::span<const uint8_t> bytes, std::string& path, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    for (int attempt = 1; attempt <= MOST_COPIES_A_SECOND; ++attempt) {
        const std::string name = copy_name(title, when, attempt);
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

}  // namespace

KeptCopy keep_copy(Machine& m, std::string_view title, std::span<const uint8_t> bytes) {
    RecoveryState& r = m.recovery;
    r.kept_path.clear();
    r.error.clear();
    HostFiles& files = *m.link.files;
    HeldHandle folder(files);
    std::string folder_path;
    std::string path;
    if (!open_folder(files, r, folder, folder_path, r.error) ||
        !write_copy(files, folder.get(), folder_path, title, bytes, path, r.error))
        return KeptCopy{false, "", r.error.c_str()};
    r.kept_path = path;
    return KeptCopy{true, r.kept_path.c_str(), ""};
}

}  // namespace pc::recovery
