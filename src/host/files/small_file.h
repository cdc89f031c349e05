// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a small file the person running Kibo names or keeps (a headless
// script, kibo.conf, user-dirs.dirs): only a regular file up to a limit is
// read, so that a pipe, a device or a folder in its place is refused at once
// instead of read for ever.
#pragma once

#include <cstddef>
#include <string>

namespace host::files {

enum class FileRead { Read, Missing, Refused };

// How the reasons are worded, each with %1 for what it fills in: the
// program's language for the files a parent keeps, English by default.
struct SmallFileWords {
    const char* folder_not = "a folder, not a %1";   // what the file is for
    const char* device_not = "a device, not a %1";   // the same
    const char* not_regular = "not a regular file";
    const char* larger_than = "larger than %1";      // the limit
    const char* cannot_read = "cannot read it: %1";  // the system's reason
};

// What the file is for, in the reasons ("a folder, not a script file") and
// how large it may be ("larger than 16 MiB").
struct SmallFileKind {
    const char* name;        // "script file", "settings file"
    size_t max_bytes;
    const char* limit_text;  // "16 MiB"
    SmallFileWords words = {};
};

// Read: the whole file is in `text`. Missing: there is no such file (nor a
// link to one). Refused: `error` says why it cannot be read ("a folder, not
// a script file", "larger than 16 MiB", "cannot read it: Permission
// denied"...).
FileRead read_small_file(const std::string& path, const SmallFileKind& kind, std::string& text,
                         std::string& error);

}  // namespace host::files
