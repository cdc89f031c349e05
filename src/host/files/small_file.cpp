// SPDX-License-Identifier: GPL-3.0-or-later
// Small files: opened without blocking (a pipe with no writer would wait),
// judged by what they are, and read up to their limit.
#include "host/files/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/fill_text.h"

namespace host::files {
namespace {

std::string refusal(const struct stat& info, const SmallFileKind& kind) {
    if (S_ISDIR(info.st_mode)) return fill(kind.words.folder_not, {kind.name});
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return fill(kind.words.device_not, {kind.name});
    if (!S_ISREG(info.st_mode)) return kind.words.not_regular;
    if (info.st_size > 0 && size_t(info.st_size) > kind.max_bytes) return fill(kind.words.larger_than, {kind.limit_text});
    return {};
}

FileRead cannot_read(const SmallFileKind& kind, std::string& error, int error_number) {
    error = fill(kind.words.cannot_read, {std::strerror(error_number)});
    return FileRead::Refused;
}

// Reads to the end or one byte past the limit; errno on failure, else 0.
int read_all(int fd, size_t expected, size_t max_bytes, std::string& text) {
    // The file may grow while it is read: one byte past the limit is enough
    // to tell.
    const size_t cap = max_bytes + 1;
    text.resize(std::min(cap, expected + 1));
    size_t done = 0;
    while (done < cap) {
        if (done == text.size()) text.resize(cap);
        const ssize_t n = read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        done += size_t(n);
    }
    text.resize(done);
    return 0;
}

}  // namespace

FileRead read_small_file(const std::string& path, const SmallFileKind& kind, std::string& text,
                         std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? FileRead::Missing : cannot_read(kind, error, errno);
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error_number = errno;
        close(fd);
        return cannot_read(kind, error, error_number);
    }
    if (std::string why = refusal(info, kind); !why.empty()) {
        close(fd);
        error = std::move(why);
        return FileRead::Refused;
    }
    const int read_errno = read_all(fd, size_t(info.st_size), kind.max_bytes, text);
    close(fd);
    if (read_errno != 0) return cannot_read(kind, error, read_errno);
    if (text.size() > kind.max_bytes) {
        error = fill(kind.words.larger_than, {kind.limit_text});
        return FileRead::Refused;
    }
    return FileRead::Read;
}

}  // namespace host::files
