// SPDX-License-Identifier: GPL-3.0-or-later
// The versions of the folder's files that the program knows, and the check
// that the file about to be replaced is still one of them.
#include "pc/dos/known_files.h"

#include <algorithm>

namespace pc::dos {
namespace {

constexpr uint64_t FNV_PRIME = 0x100000001B3u;
constexpr uint64_t READ_BACK_BLOCK_BYTES = 32 * 1024;  // a story in one read

template <typename Files>
auto find(Files& files, const NameField& name) {
    return std::find_if(files.begin(), files.end(), [&](const KnownFile& f) { return f.name == name; });
}

// The file's bytes now, read to its end but never past one more than
// `most` (it has grown then, which is enough to know).
bool read_back(const HostFolder& folder, const std::string& host_name, uint64_t most, SeenContent& content) {
    HostFiles& files = *folder.files;
    FileHandle file = NO_HANDLE;
    if (files.open_file(folder.handle, host_name, FileAccess::Read, file) != 0) return false;
    HeldHandle held(files, file);
    std::vector<uint8_t> block(size_t(std::min(most + 1, READ_BACK_BLOCK_BYTES)));
    for (;;) {
        const size_t want = size_t(std::min<uint64_t>(block.size(), most + 1 - content.bytes));
        const Transfer t = files.read(file, std::span<uint8_t>(block.data(), want));
        if (t.error != 0) return false;
        content.add(std::span<const uint8_t>(block.data(), t.bytes));
        if (t.bytes < want || content.bytes > most) return true;
    }
}

}  // namespace

void SeenContent::add(std::span<const uint8_t> more) {
    for (uint8_t b : more) hash = (hash ^ b) * FNV_PRIME;
    bytes += more.size();
}

void remember(KnownFiles& known, const KnownFile& file) {
    forget(known, file.name);
    if (known.files.size() >= KnownFiles::MOST) known.files.erase(known.files.begin());
    known.files.push_back(file);
}

void remember_absent(KnownFiles& known, const NameField& name) {
    KnownFile absent;
    absent.name = name;
    remember(known, absent);
}

void forget(KnownFiles& known, const NameField& name) {
    const auto at = find(known.files, name);
    if (at != known.files.end()) known.files.erase(at);
}

bool still_as_seen(const KnownFiles& known, const HostFolder& folder, const NameField& name, bool exists,
                   const std::string& host_name, const EntryInfo& info) {
    const auto at = find(known.files, name);
    if (at == known.files.end() || !exists) return true;  // nothing known, or nothing to replace
    const KnownFile& seen = *at;
    if (!seen.exists) return false;  // a file has come since the program found none
    // Another file under the name (saved by renaming, as saves are), or the
    // same file grown or cut (written in place).
    if (info.identity != seen.identity || info.size_bytes != seen.content.bytes) return false;
    // Part read only: the same length says nothing of the rest.
    if (!seen.whole) return false;
    SeenContent now;
    return read_back(folder, host_name, seen.content.bytes, now) && now.hash == seen.content.hash &&
           now.bytes == seen.content.bytes;
}

}  // namespace pc::dos
