// SPDX-License-Identifier: GPL-3.0-or-later
// DOS file handles on the host directory: create, open, close, read, write
// and delete. A created file is kept until close and then written, in one
// write, to a hidden temporary file that close puts in place only when every
// byte landed, and never over a file that changed since the program saw it
// (known_files.h), so a save that fails leaves the old file whole. Every
// call works relative to the folder opened at the start and takes only
// regular files: a link is neither followed nor replaced. The host's file
// system is reached through its file calls.
#include <cerrno>
#include <span>
#include <utility>

#include "pc/dos/dos.h"
#include "pc/dos/host_directory.h"
#include "pc/dos/known_files.h"
#include "pc/dos/temp_files.h"
#include "pc/machine.h"

namespace pc::dos {
namespace {

constexpr uint8_t ACCESS_MODE_BITS = 0x07;  // the rest are sharing bits
constexpr uint8_t ACCESS_READ = 0;
constexpr uint8_t ACCESS_WRITE = 1;
constexpr uint8_t ACCESS_READ_WRITE = 2;

DosResult success(uint16_t ax) { return DosResult{false, ax}; }
DosResult failure(uint16_t error) { return DosResult{true, error}; }

DosFile* file_of(Machine& m, uint16_t handle) {
    int index = int(handle) - DosState::FIRST_HANDLE;
    if (index < 0 || index >= DosState::MAX_FILES) return nullptr;
    DosFile& f = m.dos.files[size_t(index)];
    return f.open ? &f : nullptr;
}

int free_slot(const Machine& m) {
    for (int i = 0; i < DosState::MAX_FILES; ++i) {
        if (!m.dos.files[size_t(i)].open) return i;
    }
    return -1;
}

uint16_t handle_of(int slot) { return uint16_t(DosState::FIRST_HANDLE + slot); }

uint16_t name_error(NameCheck check) {
    return check == NameCheck::Path ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
}

// The host entry of a DOS name. `error` is 0 when it exists, 02h when it does
// not, or the error of a folder that cannot be read. `info` describes the
// entry itself: a link is a link, whatever it points at.
struct Target {
    uint16_t error = 0;
    std::string host_name;
    EntryInfo info;
};

Target look_up(const Machine& m, const NameField& name) {
    Target t;
    t.error = find_entry(m.dos.folder, name, t.host_name);
    if (t.error != 0) return t;
    int error = 0;
    if (!entry_info(m.dos.folder, t.host_name, t.info, error)) t.error = file_error(error, ERROR_FILE_NOT_FOUND);
    return t;
}

// A file DOS may replace or delete: a regular file with a write bit (never
// a link, which is not the folder's own file).
bool replaceable(const EntryInfo& info) { return info.kind == EntryKind::Regular && !is_read_only(info.permissions); }

bool may_open(const EntryInfo& info, uint8_t access) {
    if (info.kind != EntryKind::Regular || is_unreadable(info.permissions)) return false;
    return access == ACCESS_READ || !is_read_only(info.permissions);
}

HostFiles& files_of(const Machine& m) { return *m.dos.folder.files; }

// The directory entry of a rename reaches the disk only with the directory
// itself. By then the name already stands for the complete new content, which
// is all the program can observe, so a failure here is not reported.
void sync_folder(const Machine& m) { files_of(m).sync(m.dos.folder.handle); }

// Gives up a created file: its temporary file goes, the old file stays. The
// name goes before the lock, so that no one else removes it meanwhile.
DosResult discard(const Machine& m, const DosFile& f, uint16_t error) {
    files_of(m).remove(m.dos.folder.handle, f.temp_name);
    files_of(m).close(f.file);
    return failure(error);
}

// Hands a created file's kept bytes to the host; a write that fails or is
// short marks the file, so that close does not put it in place. The host
// error of a failure, 0 otherwise.
int write_out(const Machine& m, DosFile& f) {
    if (f.unwritten.empty()) return 0;
    const Transfer t = files_of(m).write(f.file, f.unwritten);
    const bool whole = t.bytes == f.unwritten.size();
    f.unwritten.clear();
    if (whole) return 0;
    f.write_failed = true;
    return t.error != 0 ? t.error : ENOSPC;
}

DosResult write_error(int host_error) {
    const bool refused = host_error == EBADF || host_error == EACCES || host_error == EPERM;
    return failure(refused ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT);
}

// Close of a created file: its bytes go out, and the temporary file
// replaces the old one, under the old file's host name when there is one,
// unless that file changed since the program saw it. The lock is held until
// the temporary file has its final name.
DosResult put_in_place(Machine& m, DosFile& f) {
    HostFiles& files = files_of(m);
    write_out(m, f);
    if (f.write_failed || files.sync(f.file) != 0) return discard(m, f, ERROR_WRITE_FAULT);
    if (uint16_t error = folder_error(m.dos.folder)) return discard(m, f, error);
    // Looked up again: the folder may have changed since the create.
    Target old = look_up(m, f.name);
    if (old.error == 0 && !replaceable(old.info)) return discard(m, f, ERROR_ACCESS_DENIED);
    if (old.error != 0 && old.error != ERROR_FILE_NOT_FOUND) return discard(m, f, old.error);
    if (!still_as_seen(m.dos.known, m.dos.folder, f.name, old.error == 0, old.host_name, old.info))
        return discard(m, f, ERROR_SHARING_VIOLATION);
    EntryInfo written;
    const bool identified = files.info(f.file, written) == 0;
    std::string final_name = old.error == 0 ? old.host_name : dotted_name(f.name);
    if (files.rename(m.dos.folder.handle, f.temp_name, final_name) != 0) return discard(m, f, ERROR_WRITE_FAULT);
    sync_folder(m);
    // The content is on the disk already (synced above): nothing is lost here.
    files.close(f.file);
    // The program now knows the version it wrote.
    if (identified) {
        remember(m.dos.known, KnownFile{f.name, true, written.identity, f.content, true});
    } else {
        forget(m.dos.known, f.name);
    }
    return success(0);
}

// What the program saw of a file it opened, when it closes it: a file it
// wrote into in place is one it no longer knows.
void note_seen(Machine& m, const DosFile& f) {
    if (f.can_write) {
        forget(m.dos.known, f.name);
    } else {
        remember(m.dos.known, KnownFile{f.name, true, f.identity, f.content, f.read_to_end});
    }
}

}  // namespace

DosResult create_file(Machine& m, const char* name, uint16_t attributes) {
    if (attributes & (ATTR_VOLUME_LABEL | ATTR_DIRECTORY)) return failure(ERROR_ACCESS_DENIED);
    ParsedName parsed = parse_name(name ? name : "");
    if (parsed.check != NameCheck::Valid) return failure(ERROR_PATH_NOT_FOUND);
    int slot = free_slot(m);
    if (slot < 0) return failure(ERROR_TOO_MANY_OPEN_FILES);

    Target old = look_up(m, parsed.field);
    if (old.error != 0 && old.error != ERROR_FILE_NOT_FOUND) return failure(old.error);
    uint16_t permissions = files_of(m).new_file_permissions();
    if (old.error == 0) {
        if (!replaceable(old.info)) return failure(ERROR_ACCESS_DENIED);
        permissions = old.info.permissions & 0777;
    }
    if (attributes & ATTR_READ_ONLY) permissions &= uint16_t(~0222u);

    TempFile temp = create_temp_file(m.dos.folder);
    if (temp.error != 0) return failure(temp.error);
    // Should this fail the file keeps its owner-only mode: still usable.
    files_of(m).set_permissions(temp.file, permissions);

    DosFile& f = m.dos.files[size_t(slot)];
    f = DosFile{};
    f.open = true;
    f.file = temp.file;
    f.can_read = true;
    f.can_write = true;
    f.creating = true;
    f.name = parsed.field;
    f.temp_name = std::move(temp.name);
    return success(handle_of(slot));
}

DosResult open_file(Machine& m, const char* name, uint8_t access_mode) {
    uint8_t access = access_mode & ACCESS_MODE_BITS;
    if (access > ACCESS_READ_WRITE) return failure(ERROR_INVALID_ACCESS);
    ParsedName parsed = parse_name(name ? name : "");
    if (parsed.check != NameCheck::Valid) return failure(name_error(parsed.check));
    int slot = free_slot(m);
    if (slot < 0) return failure(ERROR_TOO_MANY_OPEN_FILES);

    Target t = look_up(m, parsed.field);
    if (t.error == ERROR_FILE_NOT_FOUND) remember_absent(m.dos.known, parsed.field);
    if (t.error != 0) return failure(t.error);
    // Judged before opening, so that nothing but a regular file is ever
    // opened (a link could lead anywhere, a FIFO or a device could block or
    // act), and again on what was opened, in case the entry changed in
    // between; the host refuses a link put there meanwhile.
    if (!may_open(t.info, access)) return failure(ERROR_ACCESS_DENIED);
    const FileAccess host_access = access == ACCESS_READ    ? FileAccess::Read
                                   : access == ACCESS_WRITE ? FileAccess::Write
                                                            : FileAccess::ReadWrite;
    HostFiles& files = files_of(m);
    FileHandle file = NO_HANDLE;
    if (int error = files.open_file(m.dos.folder.handle, t.host_name, host_access, file))
        return failure(file_error(error, ERROR_ACCESS_DENIED));
    EntryInfo opened;
    if (files.info(file, opened) != 0 || !may_open(opened, access)) {
        files.close(file);
        return failure(ERROR_ACCESS_DENIED);
    }

    DosFile& f = m.dos.files[size_t(slot)];
    f = DosFile{};
    f.open = true;
    f.file = file;
    f.can_read = access != ACCESS_WRITE;
    f.can_write = access != ACCESS_READ;
    f.name = parsed.field;
    f.identity = opened.identity;
    return success(handle_of(slot));
}

DosResult close_file(Machine& m, uint16_t handle) {
    DosFile* slot = file_of(m, handle);
    if (!slot) return failure(ERROR_INVALID_HANDLE);
    DosFile f = std::move(*slot);
    *slot = DosFile{};  // the handle is free whatever the outcome
    if (f.creating) return put_in_place(m, f);
    note_seen(m, f);
    bool closed = files_of(m).close(f.file) == 0;
    if (!closed && f.can_write) return failure(ERROR_WRITE_FAULT);
    return success(0);
}

DosResult read_file(Machine& m, uint16_t handle, uint8_t* buffer, uint16_t count) {
    DosFile* f = file_of(m, handle);
    if (!f) return failure(ERROR_INVALID_HANDLE);
    if (!f->can_read) return failure(ERROR_ACCESS_DENIED);
    // A created file's kept bytes are in it before it is read.
    if (f->creating) write_out(m, *f);
    // An error after some bytes is reported by the next read.
    const Transfer t = files_of(m).read(f->file, std::span<uint8_t>(buffer, count));
    if (t.error != 0 && t.bytes == 0) return failure(ERROR_READ_FAULT);
    if (!f->creating) {
        f->content.add(std::span<const uint8_t>(buffer, t.bytes));
        if (t.error == 0 && t.bytes < count) f->read_to_end = true;
    }
    return success(uint16_t(t.bytes));
}

DosResult write_file(Machine& m, uint16_t handle, const uint8_t* buffer, uint16_t count) {
    DosFile* f = file_of(m, handle);
    if (!f) return failure(ERROR_INVALID_HANDLE);
    if (!f->can_write) return failure(ERROR_ACCESS_DENIED);
    const std::span<const uint8_t> bytes(buffer, count);
    if (f->creating) {
        // Kept for close, so that a save is one write; a file larger than
        // the buffer goes out as it fills, and a failure shows at that write.
        if (f->write_failed) return failure(ERROR_WRITE_FAULT);
        f->unwritten.insert(f->unwritten.end(), bytes.begin(), bytes.end());
        f->content.add(bytes);
        if (f->unwritten.size() >= DosState::WRITE_BUFFER_BYTES) {
            if (int error = write_out(m, *f)) return write_error(error);
        }
        return success(count);
    }
    // In place: a short write (a full disk and the like) says how much went.
    const Transfer t = files_of(m).write(f->file, bytes);
    if (t.bytes == count) return success(count);
    if (t.bytes > 0) return success(uint16_t(t.bytes));
    return write_error(t.error);
}

DosResult delete_file(Machine& m, const char* name) {
    ParsedName parsed = parse_name(name ? name : "");
    if (parsed.check != NameCheck::Valid) return failure(name_error(parsed.check));
    Target t = look_up(m, parsed.field);
    if (t.error != 0) return failure(t.error);
    if (!replaceable(t.info)) return failure(ERROR_ACCESS_DENIED);
    if (int error = files_of(m).remove(m.dos.folder.handle, t.host_name))
        return failure(file_error(error, ERROR_ACCESS_DENIED));
    remember_absent(m.dos.known, parsed.field);
    return success(0);
}

void close_all_files(Machine& m) {
    for (int i = 0; i < DosState::MAX_FILES; ++i) {
        if (m.dos.files[size_t(i)].open) close_file(m, handle_of(i));
    }
}

}  // namespace pc::dos
