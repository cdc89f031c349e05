// Reading the host directory that stands for the DOS current directory,
// always through the descriptor it was opened with at the start.
#include "pc/dos/host_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "pc/dos/dos.h"

namespace pc::dos {
namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Walks the folder, handing each host name but "." and ".." to `visit` until
// it returns false. Returns 0 or the DOS error of a folder that cannot be read.
template <typename Visit>
uint16_t walk_names(const HostFolder& folder, Visit visit) {
    if (uint16_t error = folder_error(folder)) return error;
    // A descriptor of its own, so that each walk starts at the beginning.
    int fd = openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return directory_error(errno);
    DirHandle dir(fdopendir(fd));
    if (!dir) {
        int error = errno;
        close(fd);
        return directory_error(error);
    }
    for (;;) {
        errno = 0;
        dirent* entry = readdir(dir.get());
        if (!entry) return errno == 0 ? 0 : directory_error(errno);
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (!visit(entry->d_name)) return 0;
    }
}

// The same, for the entries with DOS names.
template <typename Visit>
uint16_t walk(const HostFolder& folder, Visit visit) {
    return walk_names(folder, [&](const char* host_name) {
        ParsedName parsed = parse_name(host_name);
        return parsed.check != NameCheck::Valid || visit(HostEntry{host_name, parsed.field});
    });
}

}  // namespace

HostFolder open_host_folder(const std::string& path) {
    HostFolder folder;
    folder.fd = open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folder.open_errno = folder.fd < 0 ? errno : 0;
    return folder;
}

void close_host_folder(HostFolder& folder) {
    if (folder.fd >= 0) close(folder.fd);
    folder = HostFolder{};
}

uint16_t folder_error(const HostFolder& folder) {
    if (folder.fd < 0) return directory_error(folder.open_errno);
    struct stat info {};
    // A removed folder keeps its descriptor but has no name left anywhere.
    if (fstat(folder.fd, &info) != 0 || info.st_nlink == 0) return ERROR_PATH_NOT_FOUND;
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
    return walk_names(folder, [&](const char* host_name) {
        names.emplace_back(host_name);
        return true;
    });
}

bool entry_info(const HostFolder& folder, const std::string& host_name, struct stat& info) {
    return fstatat(folder.fd, host_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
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
