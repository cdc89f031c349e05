// SPDX-License-Identifier: GPL-3.0-or-later
// Writing prints into the folder with openat and friends on the folder's
// descriptor: a renamed folder path never sends a print elsewhere. The file
// is made with O_TMPFILE where the file system has it (nothing is left
// behind if the program is killed), else under a hidden temporary name,
// locked while it is written; it gets its real name by a link that fails
// rather than replace a file, and the next number is tried.
#include "devices/printer/print_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace devices::printer {
namespace {

constexpr mode_t PRINT_MODE = 0644;
// A folder made for the prints is the child's own, as the story folder is.
constexpr mode_t FOLDER_MODE = 0700;
constexpr size_t WRITE_BUFFER_BYTES = 1 << 16;
constexpr int MAX_NAME_TRIES = 1000;
constexpr int MAX_CREATE_TRIES = 100;
constexpr const char* TEMPORARY_PREFIX = ".kibo-print-";
constexpr size_t TEMPORARY_SUFFIX_DIGITS = 16;

std::string reason(int error_number) { return std::strerror(error_number); }

// The errors that mean unnamed files are not available here, so create goes on to a temporary
// name. Any other error, such as a full disk or a refused permission, makes create fail.
bool unsupported_tmpfile(int error_number) {
    return error_number == EOPNOTSUPP || error_number == EISDIR || error_number == EINVAL;
}

std::string random_suffix() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char text[TEMPORARY_SUFFIX_DIGITS + 4];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return text;
}

// Why a file cannot be made in the folder: its own words when it is gone.
std::string reason_in(const FolderHandle& folder, int error_number) {
    return folder.removed() ? "the folder has been removed" : reason(error_number);
}

// Whether `name` in the folder is still the file open on `fd` (a program
// starting up may have removed it between its creation and its lock).
bool still_named(int folder_fd, int fd, const std::string& name) {
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) != 0 || opened.st_nlink == 0) return false;
    if (::fstatat(folder_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return false;
    return named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// Temporary files of prints that nobody writes any more (their program was
// killed): only regular files whose lock is free, and only while the name
// still stands for the file that was locked.
void remove_abandoned_files(int folder_fd) {
    const int listing_fd = ::dup(folder_fd);
    DIR* listing = listing_fd >= 0 ? ::fdopendir(listing_fd) : nullptr;
    if (!listing) {
        if (listing_fd >= 0) ::close(listing_fd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing))
        if (is_temporary_print_name(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(listing);
    for (const std::string& name : names) {
        struct stat info {};
        if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        const int fd = ::openat(folder_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(folder_fd, fd, name))
            ::unlinkat(folder_fd, name.c_str(), 0);
        ::close(fd);
    }
}

// Opens the folder, or makes it when nothing is there; the descriptor, or
// -1 and the reason.
int open_or_make(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) return fd;
    const int open_error = errno;
    struct stat info {};
    if (open_error == ENOENT && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        error = path + ": a link that leads nowhere";
        return -1;
    }
    if (open_error != ENOENT) {
        error = path + ": " + (open_error == ENOTDIR ? "not a folder" : reason(open_error));
        return -1;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec || ::mkdir(path.c_str(), FOLDER_MODE) != 0) {
        error = "cannot make the folder " + path + ": " + (ec ? ec.message() : reason(errno));
        return -1;
    }
    fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) error = path + ": " + reason(errno);
    return fd;
}

}  // namespace

FolderHandle::~FolderHandle() { ::close(fd); }

bool FolderHandle::removed() const {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_nlink == 0;
}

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

bool is_temporary_print_name(const std::string& name) {
    const std::string prefix = TEMPORARY_PREFIX;
    if (name.size() != prefix.size() + TEMPORARY_SUFFIX_DIGITS || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return name.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

PrintFile::PrintFile(std::shared_ptr<const FolderHandle> folder, int fd, std::string temporary_name)
    : folder_(std::move(folder)), fd_(fd), temporary_name_(std::move(temporary_name)) {
    buffer_.reserve(WRITE_BUFFER_BYTES);
}

PrintFile::~PrintFile() {
    // Removed while the lock is still held, so that no program starting up
    // can take the name for an abandoned file in between.
    if (!temporary_name_.empty()) ::unlinkat(folder_->fd, temporary_name_.c_str(), 0);
    ::close(fd_);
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
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = reason_in(*folder_, n < 0 ? errno : ENOSPC);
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
    if (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    const int fd = open_or_make(absolute, error);
    if (fd < 0) return nullptr;
    remove_abandoned_files(fd);
    return std::unique_ptr<PrintFolder>(new PrintFolder(absolute, std::make_shared<FolderHandle>(fd), unnamed_files));
}

std::shared_ptr<const FolderHandle> PrintFolder::current() {
    std::lock_guard guard(lock_);
    return folder_;
}

std::unique_ptr<PrintFile> PrintFolder::create(std::string& error) {
    const std::shared_ptr<const FolderHandle> folder = current();
    int fd = unnamed_files_ ? ::openat(folder->fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, PRINT_MODE) : -1;
    if (fd >= 0) return std::unique_ptr<PrintFile>(new PrintFile(folder, fd, {}));
    if (unnamed_files_ && !unsupported_tmpfile(errno)) {
        error = reason_in(*folder, errno);
        return nullptr;
    }
    for (int attempt = 0; attempt < MAX_CREATE_TRIES; ++attempt) {
        const std::string name = TEMPORARY_PREFIX + random_suffix();
        fd = ::openat(folder->fd, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, PRINT_MODE);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = reason_in(*folder, errno);
            return nullptr;
        }
        // A file system without flock leaves the file unlocked: a program
        // starting there cannot take its lock either, and leaves it alone.
        const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!taken && still_named(folder->fd, fd, name))
            return std::unique_ptr<PrintFile>(new PrintFile(folder, fd, name));
        ::close(fd);  // removed under us: the one who removed it owns that name
    }
    error = "no temporary file could be made";
    return nullptr;
}

bool PrintFolder::writable(std::string& why) {
    if (current()->removed()) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            why = "the folder has been removed";
            return false;
        }
        remove_abandoned_files(fd);
        std::lock_guard guard(lock_);
        folder_ = std::make_shared<FolderHandle>(fd);
    }
    return create(why) != nullptr;
}

bool PrintFolder::link_as(PrintFile& file, const std::string& name, int& error_number) {
    const int folder_fd = file.folder_->fd;
    int result;
    if (file.temporary_name_.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(file.fd_);
        result = ::linkat(AT_FDCWD, self.c_str(), folder_fd, name.c_str(), AT_SYMLINK_FOLLOW);
        if (result != 0 && errno == ENOENT)  // no /proc: the privileged way
            result = ::linkat(file.fd_, "", folder_fd, name.c_str(), AT_EMPTY_PATH);
    } else {
        result = ::linkat(folder_fd, file.temporary_name_.c_str(), folder_fd, name.c_str(), 0);
    }
    error_number = result == 0 ? 0 : errno;
    return result == 0;
}

std::optional<std::string> PrintFolder::publish(PrintFile& file, std::time_t when, std::string& error) {
    if (!file.flush() || ::fsync(file.fd_) != 0) {
        error = file.error_.empty() ? reason_in(*file.folder_, errno) : file.error_;
        return std::nullopt;
    }
    for (int n = 1; n <= MAX_NAME_TRIES; ++n) {
        const std::string name = print_file_name(when, n);
        int error_number = 0;
        if (link_as(file, name, error_number)) {
            ::fsync(file.folder_->fd);
            return path_ + "/" + name;
        }
        if (error_number != EEXIST) {
            error = reason_in(*file.folder_, error_number);
            return std::nullopt;
        }
    }
    error = "every name for this second is taken";
    return std::nullopt;
}

}  // namespace devices::printer
