// The DOS current directory as one host directory: which host entries DOS
// sees, how a DOS name finds its host entry, and host errors as DOS error
// codes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos/dos_names.h"

namespace pc::dos {

struct HostEntry {
    std::string host_name;  // as the host spells it
    NameField field;        // the DOS name, upper case
};

// The entries DOS sees, in the host directory's own order: those whose host
// names are DOS names (so never a hidden entry with a leading '.'). When two
// host names differ only in case, the first stands for the DOS name, so a
// search and an open by name always agree. Returns 0 or a DOS error code.
uint16_t list_entries(const std::string& directory, std::vector<HostEntry>& entries);

// The host entry with this DOS name: 0 with `host_name` set, or
// ERROR_FILE_NOT_FOUND, or the error of a directory that cannot be read.
uint16_t find_entry(const std::string& directory, const NameField& name, std::string& host_name);

std::string host_path(const std::string& directory, const std::string& host_name);

// A failure of the directory itself (reading it, making a file in it).
uint16_t directory_error(int host_errno);

// A failure on one file; `fallback` for host errors DOS has no code for.
uint16_t file_error(int host_errno, uint16_t fallback);

// DOS judges files by their permission bits alone, so that the same file is
// read-only (or unreadable) whoever runs the program, root included.
constexpr bool is_read_only(mode_t mode) { return (mode & 0222) == 0; }
constexpr bool is_unreadable(mode_t mode) { return (mode & 0444) == 0; }

}  // namespace pc::dos
