// Reading the host directory that stands for the DOS current directory.
#include "pc/dos/host_directory.h"

#include <dirent.h>

#include <cerrno>
#include <memory>
#include <set>

#include "pc/dos/dos.h"

namespace pc::dos {
namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Walks the directory, handing each entry with a DOS name to `visit` until it
// returns false. Returns 0 or the DOS error of a directory that cannot be read.
template <typename Visit>
uint16_t walk(const std::string& directory, Visit visit) {
    DirHandle dir(opendir(directory.empty() ? "." : directory.c_str()));
    if (!dir) return directory_error(errno);
    for (;;) {
        errno = 0;
        dirent* entry = readdir(dir.get());
        if (!entry) return errno == 0 ? 0 : directory_error(errno);
        ParsedName parsed = parse_name(entry->d_name);
        if (parsed.check != NameCheck::Valid) continue;
        if (!visit(HostEntry{entry->d_name, parsed.field})) return 0;
    }
}

}  // namespace

uint16_t list_entries(const std::string& directory, std::vector<HostEntry>& entries) {
    entries.clear();
    std::set<NameField> seen;
    return walk(directory, [&](HostEntry&& entry) {
        if (seen.insert(entry.field).second) entries.push_back(std::move(entry));
        return true;
    });
}

uint16_t find_entry(const std::string& directory, const NameField& name, std::string& host_name) {
    bool found = false;
    uint16_t error = walk(directory, [&](HostEntry&& entry) {
        if (entry.field != name) return true;
        host_name = std::move(entry.host_name);
        found = true;
        return false;
    });
    if (error != 0) return error;
    return found ? 0 : ERROR_FILE_NOT_FOUND;
}

std::string host_path(const std::string& directory, const std::string& host_name) {
    if (directory.empty()) return host_name;
    if (directory.back() == '/') return directory + host_name;
    return directory + "/" + host_name;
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
        return ERROR_ACCESS_DENIED;
    default:
        return fallback;
    }
}

}  // namespace pc::dos
