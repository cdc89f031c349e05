// SPDX-License-Identifier: GPL-3.0-or-later
// What the program last saw of the folder's files, by DOS name, so that a
// created file never replaces one that changed on the host since: which
// file the name stood for (its identity), and its content as far as the
// program read it (a hash and a length), or that there was no such file.
// Another program, another window, a person with a file manager, a writer
// that takes no lock: whoever changed the file, its version stays.
//
// The program's own doings keep it true: reading a file to its end, finding
// none, deleting one, and putting a created file in place each record the
// version the program now knows; writing into a file in place forgets it.
// A name the program never looked at is not checked.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pc/dos/dos_names.h"
#include "pc/dos/host_directory.h"
#include "pc/host_files.h"

namespace pc::dos {

// A file's bytes as they were seen, one after the other (FNV-1a, 64 bits).
struct SeenContent {
    uint64_t hash = 0xCBF29CE484222325u;
    uint64_t bytes = 0;
    void add(std::span<const uint8_t> more);
};

struct KnownFile {
    NameField name{};
    bool exists = false;   // false: the program found no file of this name
    FileIdentity identity;
    SeenContent content;
    bool whole = false;    // the content was seen to the file's end
};

// The versions the program knows, the latest last; a few dozen at most, the
// oldest forgotten first.
struct KnownFiles {
    static constexpr size_t MOST = 64;
    std::vector<KnownFile> files;
};

void remember(KnownFiles& known, const KnownFile& file);
void remember_absent(KnownFiles& known, const NameField& name);
void forget(KnownFiles& known, const NameField& name);

// Whether the file under `name` now (`host_name` with `info`, or none when
// `exists` is false) may be replaced: the program knows nothing of the name,
// the file has gone since, or it is the very version the program saw (the
// same file with the same bytes, which are read again to tell).
bool still_as_seen(const KnownFiles& known, const HostFolder& folder, const NameField& name, bool exists,
                   const std::string& host_name, const EntryInfo& info);

}  // namespace pc::dos
