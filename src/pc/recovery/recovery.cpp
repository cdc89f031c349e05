// Recovery copies on the host: the folders made and opened one step at a
// time relative to the one before, the copy made new and synced.
#include "pc/recovery/recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "pc/machine.h"

namespace pc::recovery {
namespace {

// open_own compares a folder's permission bits with this value exactly, so the mode serves both
// for making a folder and for putting an existing one back.
constexpr mode_t OWN_FOLDER_MODE = 0700;
constexpr mode_t COPY_MODE = 0600;
constexpr int MOST_COPIES_A_SECOND = 100;

// A host descriptor, closed with its owner.
class Descriptor {
public:
    // -1 stands for no descriptor. Copying is ruled out because two owners would close the same
    // number twice.
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes the descriptor held so far before taking over `fd`, so any call that still needs the
    // old one must come first.
    void reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// The false result lets a caller record the reason and give up in one return statement. errno is
// passed by value, so building the text cannot disturb it.
bool failed(std::string& error, const std::string& path, int error_number) {
    error = path + ": " + std::strerror(error_number);
    return false;
}

// The base and its missing parents, made 0700; links in it are the user's.
bool open_base(const std::string& base, Descriptor& folder, std::string& error) {
    if (base.empty() || base.front() != '/') {
        error = "no folder for recovery copies (neither XDG_STATE_HOME nor HOME is set)";
        return false;
    }
    // The search starts at 1 to pass over the root's slash: "/a/b/c" makes "/a" and "/a/b" here
    // and the whole path after the loop. The results of mkdir are not looked at, since a folder
    // that exists also gives an error; the open below decides.
    for (size_t slash = base.find('/', 1); slash != std::string::npos; slash = base.find('/', slash + 1))
        mkdir(base.substr(0, slash).c_str(), OWN_FOLDER_MODE);
    mkdir(base.c_str(), OWN_FOLDER_MODE);
    folder.reset(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.get() >= 0 || failed(error, base, errno);
}

// One of the program's own folders inside `parent`: made if missing, never
// through a link, this user's, and private.
bool open_own(Descriptor& parent, const std::string& name, const std::string& path, std::string& error) {
    // EEXIST says only that the name is taken, perhaps by a file or a link; the flags of the
    // openat below sort that out.
    if (mkdirat(parent.get(), name.c_str(), OWN_FOLDER_MODE) != 0 && errno != EEXIST)
        return failed(error, path, errno);
    // O_NOFOLLOW guards only the last part of a path, which is enough because open_folder passes
    // one name without slashes at a time.
    const int fd = openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR) {
            error = path + ": a link or not a folder";
            return false;
        }
        return failed(error, path, errno);
    }
    // The parent was needed until openat had run. From here the new folder has an owner, so the
    // returns below cannot leak it.
    parent.reset(fd);
    struct stat info {};
    if (fstat(fd, &info) != 0) return failed(error, path, errno);
    if (info.st_uid != geteuid()) {
        error = path + ": a folder of another user";
        return false;
    }
    // The mask takes in the set-id and sticky bits too, so 0755 and 02700 are both put back to
    // 0700.
    if ((info.st_mode & 07777) != OWN_FOLDER_MODE && fchmod(fd, OWN_FOLDER_MODE) != 0)
        return failed(error, path, errno);
    return true;
}

// The folder of the copies, opened step by step into `folder`.
bool open_folder(const RecoveryState& r, Descriptor& folder, std::string& path, std::string& error) {
    if (!open_base(r.base, folder, error)) return false;
    path = r.base;
    size_t start = 0;
    // Empty parts and "." are skipped: "a//b/" opens "a", then "b" inside it.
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
        if (!open_own(folder, name, path, error)) return false;
    }
    return true;
}

// The title "MY TALE" at attempt 2 gives MY_TALE-YYYYMMDD-HHMMSS-2.KBO. As slashes and dots become
// '_', a title cannot lead out of the folder.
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

// write may take only part of the bytes, so the loop goes on from `done`. On failure errno holds
// the reason, which is why a write of 0 bytes sets EIO.
bool write_all(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return fsync(fd) == 0;
}

// A new file in the folder, written and synced; a half-written one is removed.
bool write_copy(int folder, const std::string& folder_path, std::string_view title, std::span<const uint8_t> bytes,
                std::string& path, std::string& error) {
    // The time is read once, so the attempts differ only in their number: none for the first, then
    // -2 up to -100.
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    for (int attempt = 1; attempt <= MOST_COPIES_A_SECOND; ++attempt) {
        const std::string name = copy_name(title, when, attempt);
        path = folder_path + "/" + name;
        const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, COPY_MODE);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return failed(error, path, errno);
        const bool written = write_all(fd, bytes);
        // Saved at once, because close and unlinkat may change errno.
        const int write_errno = errno;
        const bool closed = close(fd) == 0;
        if (written && closed) {
            // Syncing the file covers its contents; the folder is synced for the new name in it.
            fsync(folder);
            return true;
        }
        unlinkat(folder, name.c_str(), 0);
        // When only the close failed, write_errno has no bearing on it, so EIO is reported.
        return failed(error, path, written ? EIO : write_errno);
    }
    error = folder_path + ": too many copies of " + std::string(title) + " in one second";
    return false;
}

}  // namespace

KeptCopy keep_copy(Machine& m, std::string_view title, std::span<const uint8_t> bytes) {
    RecoveryState& r = m.recovery;
    r.kept_path.clear();
    r.error.clear();
    Descriptor folder;
    std::string folder_path;
    std::string path;
    // write_copy runs only once the folder is open.
    if (!open_folder(r, folder, folder_path, r.error) ||
        !write_copy(folder.get(), folder_path, title, bytes, path, r.error))
        return KeptCopy{false, "", r.error.c_str()};
    // The result points into the machine's string, as the local `path` ends with this call.
    r.kept_path = path;
    return KeptCopy{true, r.kept_path.c_str(), ""};
}

}  // namespace pc::recovery
