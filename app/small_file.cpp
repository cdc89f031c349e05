// Settings files: opened without blocking (a pipe with no writer would wait),
// judged by what they are, and read up to their limit.
#include "small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {
namespace {

const char* refusal(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "a folder, not a settings file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device, not a settings file";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (info.st_size > off_t(MAX_SETTINGS_BYTES)) return "larger than 64 KiB";
    return nullptr;
}

FileRead cannot_read(std::string& error, int error_number) {
    error = std::string("cannot read it: ") + std::strerror(error_number);
    return FileRead::Refused;
}

}  // namespace

FileRead read_settings_file(const std::string& path, std::string& text, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? FileRead::Missing : cannot_read(error, errno);
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error_number = errno;
        close(fd);
        return cannot_read(error, error_number);
    }
    if (const char* why = refusal(info)) {
        close(fd);
        error = why;
        return FileRead::Refused;
    }
    // The file may grow while it is read: one byte past the limit tells.
    text.assign(MAX_SETTINGS_BYTES + 1, '\0');
    size_t done = 0;
    while (done < text.size()) {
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
    if (done > MAX_SETTINGS_BYTES) {
        error = "larger than 64 KiB";
        return FileRead::Refused;
    }
    text.resize(done);
    return FileRead::Read;
}

}  // namespace app
