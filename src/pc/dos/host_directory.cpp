// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the host folder that stands for the DOS current directory, always
// through the handle it was opened with at the start.
#include "pc/dos/host_directory.h"

#include <set>

#include "pc/dos/dos.h"

namespace pc::dos {
namespace {

// The folder's names with DOS names, handed to `visit` until it returns
// false. Returns 0 or the DOS error of a folder that cannot be read.
template <typename Visit>
uint16_t walk(const HostFolder& folder, Visit visit) {
    std::vector<std::string> names;
    if (uint16_t error = host_names(folder, names)) return error;
    for (std::string& name : names) {
        ParsedName parsed = parse_name(name);
        if (parsed.check == NameCheck::Valid && !visit(HostEntry{std::move(name), parsed.field})) break;
    }
    return 0;
}

}  // namespace

HostFolder open_host_folder(HostFiles& files, const std::string& path) {
    HostFolder folder;
    folder.files = &files;
    folder.path = path.empty() ? "." : path;
    folder.open_error = files.open_path(path, false, folder.handle);
    return folder;
}

void close_host_folder(HostFolder& folder) {
    if (folder.handle != NO_HANDLE) folder.files->close(folder.handle);
    folder = HostFolder{};
}

uint16_t folder_error(const HostFolder& folder) {
    if (folder.handle == NO_HANDLE) return directory_error(folder.open_error);
    EntryInfo info;
    // A removed folder keeps its handle but has no name left anywhere.
    if (folder.files->info(folder.handle, info) != 0 || info.names == 0) return ERROR_PATH_NOT_FOUND;
    return 0;
}

uint16_t list_entries(const HostFolder& folder, std::vector<HostEntry>& entries) {
    entries.clear();
    std::set<NameField> seen;
    return walk(folder, [&](HostEntry&& entry) {
        if (seen.insert(entry.field).second) entries.push_back(std::move(entry));
        return true;
    });
}

uint16_t find_entry(const HostFolder& folder, const NameField& name, std::string& host_name) {
    bool found = false;
    uint16_t error = walk(folder, [&](HostEntry&& entry) {
        if (entry.field != name) return true;
        host_name = std::move(entry.host_name);
        found = true;
        return false;
    });
    if (error != 0) return error;
    return found ? 0 : ERROR_FILE_NOT_FOUND;
}

uint16_t host_names(const HostFolder& folder, std::vector<std::string>& names) {
    names.clear();
    if (uint16_t error = folder_error(folder)) return error;
    const int error = folder.files->list(folder.handle, names);
    return error == 0 ? 0 : directory_error(error);
}

bool entry_info(const HostFolder& folder, const std::string& host_name, EntryInfo& info, int& error) {
    error = folder.files->look(folder.handle, host_name, info);
    return error == 0;
}

uint16_t directory_error(int host_errno) {
    switch (host_errno) {
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

uint16_t file_error(int host_errno, uint16_t fallback) {
    switch (host_errno) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case ELOOP:  // a link, which DOS never follows
        return ERROR_ACCESS_DENIED;
    default:
        return fallback;
    }
}

}  // namespace pc::dos
