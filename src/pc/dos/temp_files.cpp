// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary files of saves: hidden names of their own, created without
// following links, and a lock held while one is written so that a program
// starting in the same folder can tell a save in progress from a dead one.
#include "pc/dos/temp_files.h"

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
constexpr uint16_t TEMP_MODE = 0600;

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

// Whether `name` in the folder is still the file open as `file`: a program
// starting up removes an unlocked temporary file, and may have done so in
// the moment between its creation and its lock.
bool still_named(const HostFolder& folder, FileHandle file, const std::string& name) {
    EntryInfo opened, named;
    if (folder.files->info(file, opened) != 0 || opened.names == 0) return false;
    if (!entry_info(folder, name, named)) return false;
    return named.identity == opened.identity;
}

// Locks a freshly made file. A host without locks on this folder still
// saves, unlocked: a program starting there then leaves every temporary
// file alone, as its lock cannot be taken either.
bool lock_new_file(const HostFolder& folder, FileHandle file, const std::string& name) {
    if (folder.files->lock(file) == EWOULDBLOCK) return false;
    return still_named(folder, file, name);
}

}  // namespace

TempFile create_temp_file(const HostFolder& folder) {
    TempFile t;
    if ((t.error = folder_error(folder)) != 0) return t;
    HostFiles& files = *folder.files;
    for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
        std::string name = random_name();
        FileHandle file = NO_HANDLE;
        const int error = files.create_file(folder.handle, name, TEMP_MODE, file);
        if (error == EEXIST) continue;
        if (error != 0) {
            t.error = directory_error(error);
            return t;
        }
        if (lock_new_file(folder, file, name)) {
            t.file = file;
            t.name = std::move(name);
            return t;
        }
        files.close(file);  // removed under us: the one who removed it owns that name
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
    HostFiles& files = *folder.files;
    for (const std::string& name : names) {
        EntryInfo info;
        // Only regular files are opened: a device or a FIFO could act or wait.
        if (!is_temp_name(name) || !entry_info(folder, name, info) || info.kind != EntryKind::Regular) continue;
        FileHandle file = NO_HANDLE;
        if (files.open_file(folder.handle, name, FileAccess::Read, file) != 0) continue;
        // Removed only while the lock is ours and the name still stands for
        // the file that was locked, never one that a save is writing.
        if (files.lock(file) == 0 && still_named(folder, file, name)) files.remove(folder.handle, name);
        files.close(file);
    }
}

}  // namespace pc::dos
