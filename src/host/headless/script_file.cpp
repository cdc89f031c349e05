// The script file: opened without blocking (a pipe with no writer would
// wait), judged by what it is, and read up to its limit.
#include "host/headless/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host::headless {
namespace {

const char* refusal(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "a folder, not a script file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device, not a script file";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (size_t(info.st_size) > MAX_SCRIPT_BYTES) return "larger than 16 MiB";
    return nullptr;
}

bool cannot_read(std::string& error, int error_number) {
    error = std::string("cannot read it: ") + std::strerror(error_number);
    return false;
}

}  // namespace

bool read_script_file(const std::string& path, std::string& text, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return cannot_read(error, errno);
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error_number = errno;
        close(fd);
        return cannot_read(error, error_number);
    }
    if (const char* why = refusal(info)) {
        close(fd);
        error = why;
        return false;
    }
    // The file may grow while it is read: one byte past the limit is enough
    // to tell.
    const size_t cap = MAX_SCRIPT_BYTES + 1;
    text.resize(std::min(cap, size_t(info.st_size) + 1));
    size_t done = 0;
    while (done < cap) {
        if (done == text.size()) text.resize(cap);
        const ssize_t n = read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error_number = errno;
            close(fd);
            return cannot_read(error, error_number);
        }
        if (n == 0) break;
        done += size_t(n);
    }
    close(fd);
    if (done > MAX_SCRIPT_BYTES) {
        error = "larger than 16 MiB";
        return false;
    }
    text.resize(done);
    return true;
}

}  // namespace host::headless
