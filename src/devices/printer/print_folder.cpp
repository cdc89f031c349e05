// Writing prints into the folder with openat and friends on the folder's
// descriptor: a renamed or replaced folder path never sends a print
// elsewhere. The file is made with O_TMPFILE where the file system has it
// (nothing is left behind if the program is killed), else under a hidden
// temporary name; it gets its real name by a link that fails rather than
// replace a file, and the next number is tried.
#include "devices/printer/print_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace devices::printer {
namespace {

constexpr mode_t PRINT_MODE = 0644;
// A threshold, not a cap: PrintFile::write appends first and compares afterwards, so the buffer
// can grow past it by one call's data.
constexpr size_t WRITE_BUFFER_BYTES = 1 << 16;
constexpr int MAX_NAME_TRIES = 1000;
constexpr const char* TEMPORARY_PREFIX = ".kibo-print-";

std::string reason(int error_number) { return std::strerror(error_number); }

// The errors that mean unnamed files are not available here, so create goes on to a temporary
// name. Any other error, such as a full disk or a refused permission, makes create fail.
bool unsupported_tmpfile(int error_number) {
    return error_number == EOPNOTSUPP || error_number == EISDIR || error_number == EINVAL;
}

std::string random_suffix() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    // Sixteen hex digits and the terminating zero take 17 of the 20 bytes.
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return text;
}

}  // namespace

std::string print_file_name(std::time_t when, int n) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char name[64];
    if (n > 1) std::snprintf(name, sizeof name, "kibo-%s-%d.pdf", stamp, n);
    else std::snprintf(name, sizeof name, "kibo-%s.pdf", stamp);
    return name;
}

// Takes over fd but only borrows folder_fd, which the destructor still uses to remove a temporary
// name, so the PrintFolder must outlive its files.
PrintFile::PrintFile(int folder_fd, int fd, std::string temporary_name)
    : folder_fd_(folder_fd), fd_(fd), temporary_name_(std::move(temporary_name)) {
    buffer_.reserve(WRITE_BUFFER_BYTES);
}

PrintFile::~PrintFile() {
    ::close(fd_);
    // After publish this drops the second link and the print keeps its real name; without publish
    // it removes the only name. An unnamed file needs no more than the close.
    if (!temporary_name_.empty()) ::unlinkat(folder_fd_, temporary_name_.c_str(), 0);
}

bool PrintFile::write(const unsigned char* data, size_t size) {
    // After a failed flush part of the buffer may already be in the file, so more data is refused
    // and the first error stays.
    if (!error_.empty()) return false;
    buffer_.append(reinterpret_cast<const char*>(data), size);
    // With 65000 bytes held, 500 more make 65500 and just wait; 600 more make 65600, over 65536,
    // and the whole buffer is written.
    return buffer_.size() < WRITE_BUFFER_BYTES || flush();
}

bool PrintFile::flush() {
    size_t done = 0;
    // A write may take only part of the data, so done moves on by what was taken; an interrupted
    // call is repeated from the same place.
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            error_ = reason(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += size_t(n);
    }
    buffer_.clear();
    return true;
}

std::unique_ptr<PrintFolder> PrintFolder::open(const std::string& path, std::string& error, bool unnamed_files) {
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
    if (ec) absolute = path;
    // Normalizing turns "/a/b/../c/" into "/a/c/"; the last slash goes because publish adds its
    // own. The root "/" is left as it is.
    if (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    // O_DIRECTORY refuses a plain file, and O_CLOEXEC keeps the descriptor out of programs started
    // later, such as the viewer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + reason(errno);
        return nullptr;
    }
    return std::unique_ptr<PrintFolder>(new PrintFolder(absolute, fd, unnamed_files));
}

PrintFolder::~PrintFolder() { ::close(fd_); }

std::unique_ptr<PrintFile> PrintFolder::create(std::string& error) {
    // Without O_EXCL an O_TMPFILE file may still be linked to a name, which link_as depends on.
    int fd = unnamed_files_ ? ::openat(fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, PRINT_MODE) : -1;
    if (fd >= 0) return std::unique_ptr<PrintFile>(new PrintFile(fd_, fd, {}));
    if (unnamed_files_ && !unsupported_tmpfile(errno)) {
        error = reason(errno);
        return nullptr;
    }
    const std::string name = TEMPORARY_PREFIX + random_suffix();
    fd = ::openat(fd_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, PRINT_MODE);
    if (fd < 0) {
        error = reason(errno);
        return nullptr;
    }
    return std::unique_ptr<PrintFile>(new PrintFile(fd_, fd, name));
}

bool PrintFolder::writable(std::string& why) { return create(why) != nullptr; }

bool PrintFolder::link_as(PrintFile& file, const std::string& name, int& error_number) {
    int result;
    if (file.temporary_name_.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(file.fd_);
        // The /proc entry is a symbolic link to the open file; AT_SYMLINK_FOLLOW links the file
        // itself instead of that entry.
        result = ::linkat(AT_FDCWD, self.c_str(), fd_, name.c_str(), AT_SYMLINK_FOLLOW);
        if (result != 0 && errno == ENOENT)  // no /proc: the privileged way
            result = ::linkat(file.fd_, "", fd_, name.c_str(), AT_EMPTY_PATH);
    } else {
        result = ::linkat(fd_, file.temporary_name_.c_str(), fd_, name.c_str(), 0);
    }
    error_number = result == 0 ? 0 : errno;
    return result == 0;
}

std::optional<std::string> PrintFolder::publish(PrintFile& file, std::time_t when, std::string& error) {
    // The data is synced before the name is given, so the name cannot reach the disk ahead of the
    // contents.
    if (!file.flush() || ::fsync(file.fd_) != 0) {
        // A failed flush leaves its reason in error_; a failed fsync leaves error_ empty and the
        // reason in errno.
        error = file.error_.empty() ? reason(errno) : file.error_;
        return std::nullopt;
    }
    // The link itself tests whether a name is free, so two programs cannot both get it. If the
    // plain name and "-2" exist, both tries give EEXIST and n = 3 takes "-3".
    for (int n = 1; n <= MAX_NAME_TRIES; ++n) {
        const std::string name = print_file_name(when, n);
        int error_number = 0;
        if (link_as(file, name, error_number)) {
            ::fsync(fd_);
            return path_ + "/" + name;
        }
        if (error_number != EEXIST) {
            error = reason(error_number);
            return std::nullopt;
        }
    }
    error = "every name for this second is taken";
    return std::nullopt;
}

}  // namespace devices::printer
