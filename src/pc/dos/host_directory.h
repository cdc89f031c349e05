// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS current directory as one host folder: the folder held open from
// the start, which host entries DOS sees, how a DOS name finds its host
// entry, and host errors as DOS error codes.
//
// Every look-up is made through the host's file calls (pc/host_files.h),
// relative to the folder opened at the start, and never follows a link, so
// that neither a link in the folder nor a folder renamed or replaced on the
// host can lead DOS anywhere else.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos/dos_names.h"
#include "pc/host_files.h"

namespace pc::dos {

// The host folder, opened once on the host's file system. `handle` is
// NO_HANDLE when it could not be opened, with the reason in `open_error`.
struct HostFolder {
    HostFiles* files = &no_host_files();
    FileHandle handle = NO_HANDLE;
    int open_error = ENOENT;
    std::string path;  // as it was opened, for messages
};

HostFolder open_host_folder(HostFiles& files, const std::string& path);
void close_host_folder(HostFolder& folder);

// 0 while the folder is there; the DOS error of a folder that could not be
// opened or has been removed since (renamed is still there).
uint16_t folder_error(const HostFolder& folder);

struct HostEntry {
    std::string host_name;  // as the host spells it
    NameField field;        // the DOS name, upper case
};

// The entries DOS sees, in the host directory's own order: those whose host
// names are DOS names (so never a hidden entry with a leading '.'). When two
// host names differ only in case, the first stands for the DOS name, so a
// search and an open by name always agree. Returns 0 or a DOS error code.
uint16_t list_entries(const HostFolder& folder, std::vector<HostEntry>& entries);

// The host entry with this DOS name: 0 with `host_name` set, or
// ERROR_FILE_NOT_FOUND, or the error of a folder that cannot be read.
uint16_t find_entry(const HostFolder& folder, const NameField& name, std::string& host_name);

// Every host name of the folder but "." and "..", hidden ones included.
// Returns 0 or the DOS error of a folder that cannot be read.
uint16_t host_names(const HostFolder& folder, std::vector<std::string>& names);

// What the entry itself is (a link is a link): true when it exists, else
// false with the host's error in `error`.
bool entry_info(const HostFolder& folder, const std::string& host_name, EntryInfo& info, int& error);
inline bool entry_info(const HostFolder& folder, const std::string& host_name, EntryInfo& info) {
    int ignored = 0;
    return entry_info(folder, host_name, info, ignored);
}

// A failure of the directory itself (reading it, making a file in it).
uint16_t directory_error(int host_errno);

// A failure on one file; `fallback` for host errors DOS has no code for.
uint16_t file_error(int host_errno, uint16_t fallback);

// DOS judges files by their permission bits alone, so that the same file is
// read-only (or unreadable) whoever runs the program, root included.
constexpr bool is_read_only(uint16_t permissions) { return (permissions & 0222) == 0; }
constexpr bool is_unreadable(uint16_t permissions) { return (permissions & 0444) == 0; }

}  // namespace pc::dos
