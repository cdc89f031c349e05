// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's one way to the host's file system: DOS's current directory
// and the recovery copies reach files only through this interface, and each
// host gives its own (the computer's POSIX file system, a web page's
// storage). Folders and files are opened by handle and worked on relative to
// an open folder, so that a folder renamed or replaced on the host leads
// nowhere else. Errors are POSIX errno values (ENOENT, EACCES, ENOSPC...),
// which every host's C library has; 0 is success.
//
// What the platform's guarantees ask of a host: a name is never followed when
// it is a link (the calls say where), a file is opened without waiting (a FIFO
// or a device must not block), create_file never takes a name that exists,
// rename puts a file in another's place in one step, and sync returns once
// what was written is on the disk. Locks and file identities are the host's
// best: a host without locks says so, and one whose files have no identity of
// their own may number them as it likes, as long as two names with one
// number are one file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pc {

// An open folder or file of the host, as the host numbers them.
using FileHandle = int;
constexpr FileHandle NO_HANDLE = -1;

enum class EntryKind : uint8_t { Regular, Folder, Link, Other };

// Which file an entry is: two names with one identity are one file.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t node = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct EntryInfo {
    EntryKind kind = EntryKind::Other;
    uint16_t permissions = 0;  // the mode bits chmod takes (0644)
    bool owned = true;         // by the user the program runs as
    uint64_t size_bytes = 0;
    int64_t modified_s = 0;    // seconds since 1970-01-01 UTC
    uint64_t names = 1;        // the file's names in all folders: 0 once it is removed
    FileIdentity identity;
};

enum class FileAccess : uint8_t { Read, Write, ReadWrite };

// A read or write: the bytes moved, and the error that stopped it short (0
// when all were moved, or when a read reached the end of the file).
struct Transfer {
    size_t bytes = 0;
    int error = 0;
};

class HostFiles {
public:
    virtual ~HostFiles() = default;

    // A folder by its path (empty: the working folder), links followed: a
    // folder the user names is the user's. With make_missing the folders
    // missing on the way are made first, private to the user.
    virtual int open_path(const std::string& path, bool make_missing, FileHandle& folder) = 0;
    // A folder inside an open folder, never through a link (ELOOP or ENOTDIR
    // for a link or anything but a folder).
    virtual int open_folder(FileHandle parent, const std::string& name, FileHandle& folder) = 0;
    virtual int make_folder(FileHandle parent, const std::string& name, uint16_t permissions) = 0;
    // Every name in the folder but "." and "..", in the folder's own order.
    virtual int list(FileHandle folder, std::vector<std::string>& names) = 0;

    // What the entry itself is: a link is a link, wherever it points.
    virtual int look(FileHandle folder, const std::string& name, EntryInfo& info) = 0;
    // What an open folder or file is.
    virtual int info(FileHandle handle, EntryInfo& info) = 0;
    // Puts `from` in the place of `to` in one step (an old `to` goes).
    virtual int rename(FileHandle folder, const std::string& from, const std::string& to) = 0;
    virtual int remove(FileHandle folder, const std::string& name) = 0;

    // An existing entry opened as a file: never through a link (ELOOP) and
    // never waiting. The caller judges what was opened with info().
    virtual int open_file(FileHandle folder, const std::string& name, FileAccess access, FileHandle& file) = 0;
    // A new file for reading and writing: EEXIST when the name is taken, by
    // a link too, which is never followed.
    virtual int create_file(FileHandle folder, const std::string& name, uint16_t permissions, FileHandle& file) = 0;
    // The exclusive lock of an open file, without waiting: 0, EWOULDBLOCK
    // while another holds it, another error where the host has no locks. It
    // lasts until the handle is closed.
    virtual int lock(FileHandle file) = 0;
    virtual Transfer read(FileHandle file, std::span<uint8_t> bytes) = 0;
    virtual Transfer write(FileHandle file, std::span<const uint8_t> bytes) = 0;
    virtual int set_permissions(FileHandle handle, uint16_t permissions) = 0;
    // What was written to the file, or the folder's names, on the disk.
    virtual int sync(FileHandle handle) = 0;
    virtual int close(FileHandle handle) = 0;

    // The permissions a new file gets here unless told otherwise.
    virtual uint16_t new_file_permissions() = 0;
};

// A host with no file system: every call fails with ENOENT.
HostFiles& no_host_files();

// An open handle, closed when it goes.
class HeldHandle {
public:
    explicit HeldHandle(HostFiles& files, FileHandle handle = NO_HANDLE) : files_(files), handle_(handle) {}
    ~HeldHandle() { reset(); }
    HeldHandle(const HeldHandle&) = delete;
    HeldHandle& operator=(const HeldHandle&) = delete;
    FileHandle get() const { return handle_; }
    // Closes the handle held (if any) and holds `handle`.
    void reset(FileHandle handle = NO_HANDLE) {
        if (handle_ != NO_HANDLE) files_.close(handle_);
        handle_ = handle;
    }

private:
    HostFiles& files_;
    FileHandle handle_;
};

}  // namespace pc
