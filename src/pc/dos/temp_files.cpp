// Temporary files of saves: hidden names of their own, created without
// following links, and a lock held while one is written so that a program
// starting in the same folder can tell a save in progress from a dead one.
#include "pc/dos/temp_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <vector>

#include "pc/dos/dos.h"

namespace pc::dos {
namespace {

// A leading '.' keeps the file out of every search while it is being written.
constexpr std::string_view TEMP_PREFIX = ".KIBO-";
constexpr size_t TEMP_RANDOM_CHARS = 6;
constexpr std::string_view TEMP_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int CREATE_ATTEMPTS = 100;
constexpr mode_t TEMP_MODE = 0600;

bool is_alphabet_char(char c) { return TEMP_ALPHABET.find(c) != std::string_view::npos; }

// Unpredictable where the host can say so; a name that is taken (or that
// someone put a link under) only costs another try.
std::string random_name() {
    std::array<uint8_t, TEMP_RANDOM_CHARS> bytes{};
    if (getentropy(bytes.data(), bytes.size()) != 0) {
        static uint64_t counter = 0;
        uint64_t x = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     (uint64_t(getpid()) << 32) ^ ++counter;
        for (uint8_t& b : bytes) {
            x = x * 6364136223846793005u + 1442695040888963407u;
            b = uint8_t(x >> 56);
        }
    }
    std::string name(TEMP_PREFIX);
    for (uint8_t b : bytes) name += TEMP_ALPHABET[b % TEMP_ALPHABET.size()];
    return name;
}

// Whether `name` in the folder is still the file open on `fd`: a program
// starting up removes an unlocked temporary file, and may have done so in
// the moment between its creation and its lock.
bool still_named(const HostFolder& folder, int fd, const std::string& name) {
    struct stat opened {}, named {};
    if (fstat(fd, &opened) != 0 || opened.st_nlink == 0) return false;
    if (!entry_info(folder, name, named)) return false;
    return named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// Locks a freshly made file. A host without flock on this folder still
// saves, unlocked: a program starting there then leaves every temporary
// file alone, as its lock cannot be taken either.
bool lock_new_file(const HostFolder& folder, int fd, const std::string& name) {
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
    return still_named(folder, fd, name);
}

}  // namespace

TempFile create_temp_file(const HostFolder& folder) {
    TempFile t;
    if ((t.error = folder_error(folder)) != 0) return t;
    for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
        std::string name = random_name();
        int fd = openat(folder.fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, TEMP_MODE);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            t.error = directory_error(errno);
            return t;
        }
        if (lock_new_file(folder, fd, name)) {
            t.fd = fd;
            t.name = std::move(name);
            return t;
        }
        close(fd);  // removed under us: the one who removed it owns that name
    }
    t.error = ERROR_ACCESS_DENIED;
    return t;
}

bool is_temp_name(std::string_view host_name) {
    if (host_name.size() != TEMP_PREFIX.size() + TEMP_RANDOM_CHARS || !host_name.starts_with(TEMP_PREFIX))
        return false;
    for (char c : host_name.substr(TEMP_PREFIX.size()))
        if (!is_alphabet_char(c)) return false;
    return true;
}

void remove_abandoned_temp_files(const HostFolder& folder) {
    std::vector<std::string> names;
    if (host_names(folder, names) != 0) return;
    for (const std::string& name : names) {
        struct stat info {};
        // Only regular files are opened: a device or a FIFO could act or wait.
        if (!is_temp_name(name) || !entry_info(folder, name, info) || !S_ISREG(info.st_mode)) continue;
        int fd = openat(folder.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        // Removed only while the lock is ours and the name still stands for
        // the file that was locked, never one that a save is writing.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(folder, fd, name)) unlinkat(folder.fd, name.c_str(), 0);
        close(fd);
    }
}

}  // namespace pc::dos
