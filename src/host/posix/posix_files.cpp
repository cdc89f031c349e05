// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's file calls on POSIX: each a system call or two, relative to
// the folder's descriptor, with EINTR retried and errno handed back.
#include "host/posix/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string_view>

namespace host::posix {
namespace {

// Carries out file operations as system calls on descriptors, which callers hold as handles.
// open_path or open_folder yields a folder handle, and lookups, renames and file opens then take a
// name relative to it. Most calls return 0 or an errno value, while read and write loop and return
// the count moved along with any error. A handle given out stays open until close, and the opening
// calls first set their output to NO_HANDLE, so a failed one leaves no stale handle behind.
constexpr mode_t MADE_FOLDER_MODE = 0700;
// Without O_NONBLOCK, opening a FIFO to read would wait until some writer came.
constexpr int OPEN_FLAGS = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Takes the call's result as its argument, so errno is read straight after the call, before
// anything else can change it.
int error_of(int result) { return result == 0 ? 0 : errno; }

pc::EntryKind kind_of(mode_t mode) {
    if (S_ISREG(mode)) return pc::EntryKind::Regular;
    if (S_ISDIR(mode)) return pc::EntryKind::Folder;
    if (S_ISLNK(mode)) return pc::EntryKind::Link;
    return pc::EntryKind::Other;
}

pc::EntryInfo info_of(const struct stat& s) {
    pc::EntryInfo info;
    info.kind = kind_of(s.st_mode);
    // Drops the file type but keeps setuid, setgid and sticky beside the nine access bits: 0100644
    // becomes 0644.
    info.permissions = uint16_t(s.st_mode & 07777);
    static const uid_t user = geteuid();  // Kibo never changes who it runs as
    info.owned = s.st_uid == user;
    info.size_bytes = s.st_size > 0 ? uint64_t(s.st_size) : 0;
    info.modified_s = int64_t(s.st_mtime);
    info.names = uint64_t(s.st_nlink);
    // Inode numbers are unique only within one file system, so the device is needed too.
    info.identity = pc::FileIdentity{uint64_t(s.st_dev), uint64_t(s.st_ino)};
    return info;
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

int open_flags(pc::FileAccess access) {
    switch (access) {
    case pc::FileAccess::Read: return O_RDONLY;
    case pc::FileAccess::Write: return O_WRONLY;
    case pc::FileAccess::ReadWrite: return O_RDWR;
    }
    return O_RDONLY;
}

}  // namespace

// Failures of mkdir are not looked at, because the open at the end decides: it reports a folder
// that could not be made. For "/a/b/c" the search starts past the leading slash and makes /a, /a/b
// and then the whole path. An empty path means the current folder. Unlike open_folder, this
// follows a link in the last place.
int PosixFiles::open_path(const std::string& path, bool make_missing, pc::FileHandle& folder) {
    folder = pc::NO_HANDLE;
    if (make_missing && !path.empty()) {
        // Each step may be there already, or be a link the user made.
        for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
            mkdir(path.substr(0, slash).c_str(), MADE_FOLDER_MODE);
        mkdir(path.c_str(), MADE_FOLDER_MODE);
    }
    const int fd = open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    folder = fd;
    return 0;
}

int PosixFiles::open_folder(pc::FileHandle parent, const std::string& name, pc::FileHandle& folder) {
    folder = pc::NO_HANDLE;
    const int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    folder = fd;
    return 0;
}

int PosixFiles::make_folder(pc::FileHandle parent, const std::string& name, uint16_t permissions) {
    return error_of(mkdirat(parent, name.c_str(), mode_t(permissions)));
}

int PosixFiles::list(pc::FileHandle folder, std::vector<std::string>& names) {
    names.clear();
    // A descriptor of its own, so that each listing starts at the beginning.
    const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // On success the DIR owns fd and closedir closes it. On failure fd is still ours to close, and
    // errno is saved first because close may change it.
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
    if (!dir) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it is cleared before each call. After an error, names keeps the entries read so far.
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) return errno;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
}

// A link is described itself, not its target, so kind can be Link here.
int PosixFiles::look(pc::FileHandle folder, const std::string& name, pc::EntryInfo& info) {
    struct stat s {};
    if (fstatat(folder, name.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    info = info_of(s);
    return 0;
}

int PosixFiles::info(pc::FileHandle handle, pc::EntryInfo& info) {
    struct stat s {};
    if (fstat(handle, &s) != 0) return errno;
    info = info_of(s);
    return 0;
}

// An existing file called `to` is replaced in one step.
int PosixFiles::rename(pc::FileHandle folder, const std::string& from, const std::string& to) {
    return error_of(renameat(folder, from.c_str(), folder, to.c_str()));
}

// With no AT_REMOVEDIR flag this removes files and links, and a folder gives an error.
int PosixFiles::remove(pc::FileHandle folder, const std::string& name) {
    return error_of(unlinkat(folder, name.c_str(), 0));
}

int PosixFiles::open_file(pc::FileHandle folder, const std::string& name, pc::FileAccess access,
                          pc::FileHandle& file) {
    file = pc::NO_HANDLE;
    const int fd = openat(folder, name.c_str(), open_flags(access) | OPEN_FLAGS);
    if (fd < 0) return errno;
    file = fd;
    return 0;
}

int PosixFiles::create_file(pc::FileHandle folder, const std::string& name, uint16_t permissions,
                            pc::FileHandle& file) {
    file = pc::NO_HANDLE;
    // O_EXCL makes an existing name fail with EEXIST, even a dangling link. The process's umask
    // still takes bits away from the permissions asked for.
    const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(permissions));
    if (fd < 0) return errno;
    file = fd;
    return 0;
}

// A lock held elsewhere gives EWOULDBLOCK at once instead of waiting.
int PosixFiles::lock(pc::FileHandle file) { return error_of(flock(file, LOCK_EX | LOCK_NB)); }

// Short reads are continued until the span is full. If 512 bytes are asked for and 300 are left,
// the count is 300 and no error is set; bytes read before an error stay counted.
pc::Transfer PosixFiles::read(pc::FileHandle file, std::span<uint8_t> bytes) {
    pc::Transfer t;
    while (t.bytes < bytes.size()) {
        const ssize_t n = ::read(file, bytes.data() + t.bytes, bytes.size() - t.bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) t.error = errno;
        if (n <= 0) break;  // the end of the file, or an error
        t.bytes += size_t(n);
    }
    return t;
}

pc::Transfer PosixFiles::write(pc::FileHandle file, std::span<const uint8_t> bytes) {
    pc::Transfer t;
    // An empty span never enters the loop, so it cannot be taken for a full disk.
    while (t.bytes < bytes.size()) {
        const ssize_t n = ::write(file, bytes.data() + t.bytes, bytes.size() - t.bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing without saying why: the disk is full.
            t.error = n < 0 ? errno : ENOSPC;
            break;
        }
        t.bytes += size_t(n);
    }
    return t;
}

int PosixFiles::set_permissions(pc::FileHandle handle, uint16_t permissions) {
    return error_of(fchmod(handle, mode_t(permissions)));
}

int PosixFiles::sync(pc::FileHandle handle) { return error_of(fsync(handle)); }

int PosixFiles::close(pc::FileHandle handle) { return error_of(::close(handle)); }

// umask hands back the old mask only by setting a new one, so the old one is put back at once. A
// mask of 022 gives 0644.
uint16_t PosixFiles::new_file_permissions() {
    const mode_t mask = umask(0);
    umask(mask);
    return uint16_t(0666 & ~mask);
}

PosixFiles& posix_files() {
    static PosixFiles files;
    return files;
}

// With the signals ignored, write returns -1 with EFBIG or EPIPE, which PosixFiles::write passes
// on in its error.
void ignore_write_signals() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace host::posix
