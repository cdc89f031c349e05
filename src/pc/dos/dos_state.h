// SPDX-License-Identifier: GPL-3.0-or-later
// What DOS keeps for the running program: the current directory on the host
// (held open from the start), the open files, the state of a find first /
// find next search and the exit code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos/dos_names.h"
#include "pc/dos/host_directory.h"
#include "pc/dos/known_files.h"

namespace pc {

struct DosFile {
    bool open = false;
    FileHandle file = NO_HANDLE;  // the host's open file
    bool can_read = false;
    bool can_write = false;
    bool creating = false;       // created: content goes to `temp_name` until close
    bool write_failed = false;   // a created file's write failed or was short: close keeps the old file
    dos::NameField name{};       // the DOS name, so close can find the host entry again
    std::string temp_name;       // hidden temporary file in the folder while a created file is open
    // A created file's bytes not yet handed to the host: they go in one
    // write at close (or once there are WRITE_BUFFER_BYTES of them).
    std::vector<uint8_t> unwritten;
    dos::SeenContent content;    // what was read from the file, or written to a created one
    bool read_to_end = false;    // a read found the file's end
    FileIdentity identity;       // which host file was opened
};

// A search in progress: the matching host entries of the directory, in the
// directory's own order, and how many of them have been handed out.
struct DosSearch {
    bool active = false;
    uint16_t attributes = 0;
    std::vector<std::string> host_names;
    uint32_t position = 0;
};

// Its host handles are given back by the machine's end (dos::abandon_files).
struct DosState {
    dos::HostFolder folder;                // the DOS current directory on the host
    static constexpr int FIRST_HANDLE = 5;  // 0-4 belong to the standard devices
    static constexpr int MAX_FILES = 15;    // handles 5 to 19
    std::array<DosFile, MAX_FILES> files{};
    // Bytes of a created file kept before they go to the host: more than a
    // story has, so that a save is one write.
    static constexpr size_t WRITE_BUFFER_BYTES = 32 * 1024;
    dos::KnownFiles known;                 // the versions of the folder's files the program has seen
    DosSearch search;
    bool terminated = false;
    uint8_t exit_code = 0;
};

}  // namespace pc
