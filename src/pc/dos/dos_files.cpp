// DOS file handles on the host directory: create, open, close, read, write
// and delete. A created file is written to a hidden temporary file that close
// puts in place only when every write landed, so a save that fails leaves the
// old file whole. Every call works relative to the folder opened at the
// start and takes only regular files: a link is neither followed nor
// replaced.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "pc/dos/dos.h"
#include "pc/dos/host_directory.h"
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
    struct stat info {};
};

Target look_up(const Machine& m, const NameField& name) {
    Target t;
    t.error = find_entry(m.dos.folder, name, t.host_name);
    if (t.error != 0) return t;
    if (!entry_info(m.dos.folder, t.host_name, t.info)) t.error = file_error(errno, ERROR_FILE_NOT_FOUND);
    return t;
}

// A file DOS may replace or delete: a regular file with a write bit (never
// a link, which is not the folder's own file).
bool replaceable(const struct stat& info) { return S_ISREG(info.st_mode) && !is_read_only(info.st_mode); }

bool may_open(mode_t mode, uint8_t access) {
    if (!S_ISREG(mode) || is_unreadable(mode)) return false;
    return access == ACCESS_READ || !is_read_only(mode);
}

mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The directory entry of a rename reaches the disk only with the directory
// itself. By then the name already stands for the complete new content, which
// is all the program can observe, so a failure here is not reported.
void sync_folder(const Machine& m) { fsync(m.dos.folder.fd); }

// Gives up a created file: its temporary file goes, the old file stays. The
// name goes before the lock, so that no one else removes it meanwhile.
DosResult discard(const Machine& m, const DosFile& f, uint16_t error) {
    unlinkat(m.dos.folder.fd, f.temp_name.c_str(), 0);
    close(f.fd);
    return failure(error);
}

// Close of a created file: the temporary file replaces the old one, under
// the old file's host name when there is one. The lock is held until the
// temporary file has its final name.
DosResult put_in_place(Machine& m, DosFile& f) {
    if (f.write_failed || fsync(f.fd) != 0) return discard(m, f, ERROR_WRITE_FAULT);
    if (uint16_t error = folder_error(m.dos.folder)) return discard(m, f, error);
    // Looked up again: the folder may have changed since the create.
    Target old = look_up(m, f.name);
    if (old.error == 0 && !replaceable(old.info)) return discard(m, f, ERROR_ACCESS_DENIED);
    if (old.error != 0 && old.error != ERROR_FILE_NOT_FOUND) return discard(m, f, old.error);
    std::string final_name = old.error == 0 ? old.host_name : dotted_name(f.name);
    int folder = m.dos.folder.fd;
    if (renameat(folder, f.temp_name.c_str(), folder, final_name.c_str()) != 0) return discard(m, f, ERROR_WRITE_FAULT);
    sync_folder(m);
    // The content is on the disk already (fsync above): nothing is lost here.
    close(f.fd);
    return success(0);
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
    mode_t mode = new_file_mode();
    if (old.error == 0) {
        if (!replaceable(old.info)) return failure(ERROR_ACCESS_DENIED);
        mode = old.info.st_mode & 0777;
    }
    if (attributes & ATTR_READ_ONLY) mode &= ~mode_t(0222);

    TempFile temp = create_temp_file(m.dos.folder);
    if (temp.error != 0) return failure(temp.error);
    // Should this fail the file keeps its owner-only mode: still usable.
    fchmod(temp.fd, mode);

    DosFile& f = m.dos.files[size_t(slot)];
    f = DosFile{};
    f.open = true;
    f.fd = temp.fd;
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
    if (t.error != 0) return failure(t.error);
    // Judged before opening, so that nothing but a regular file is ever
    // opened (a link could lead anywhere, a FIFO or a device could block or
    // act), and again on what was opened, in case the entry changed in
    // between; O_NOFOLLOW refuses a link put there meanwhile.
    if (!may_open(t.info.st_mode, access)) return failure(ERROR_ACCESS_DENIED);
    int flags = access == ACCESS_READ ? O_RDONLY : access == ACCESS_WRITE ? O_WRONLY : O_RDWR;
    int fd = openat(m.dos.folder.fd, t.host_name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failure(file_error(errno, ERROR_ACCESS_DENIED));
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !may_open(opened.st_mode, access)) {
        close(fd);
        return failure(ERROR_ACCESS_DENIED);
    }

    DosFile& f = m.dos.files[size_t(slot)];
    f = DosFile{};
    f.open = true;
    f.fd = fd;
    f.can_read = access != ACCESS_WRITE;
    f.can_write = access != ACCESS_READ;
    f.name = parsed.field;
    return success(handle_of(slot));
}

DosResult close_file(Machine& m, uint16_t handle) {
    DosFile* slot = file_of(m, handle);
    if (!slot) return failure(ERROR_INVALID_HANDLE);
    DosFile f = std::move(*slot);
    *slot = DosFile{};  // the handle is free whatever the outcome
    if (f.creating) return put_in_place(m, f);
    bool closed = close(f.fd) == 0;
    if (!closed && f.can_write) return failure(ERROR_WRITE_FAULT);
    return success(0);
}

DosResult read_file(Machine& m, uint16_t handle, uint8_t* buffer, uint16_t count) {
    DosFile* f = file_of(m, handle);
    if (!f) return failure(ERROR_INVALID_HANDLE);
    if (!f->can_read) return failure(ERROR_ACCESS_DENIED);
    size_t done = 0;
    while (done < count) {
        ssize_t n = read(f->fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && done == 0) return failure(ERROR_READ_FAULT);
        if (n <= 0) break;  // end of file, or an error the next read reports
        done += size_t(n);
    }
    return success(uint16_t(done));
}

DosResult write_file(Machine& m, uint16_t handle, const uint8_t* buffer, uint16_t count) {
    DosFile* f = file_of(m, handle);
    if (!f) return failure(ERROR_INVALID_HANDLE);
    if (!f->can_write) return failure(ERROR_ACCESS_DENIED);
    size_t done = 0;
    int error = 0;
    while (done < count) {
        ssize_t n = write(f->fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += size_t(n);
    }
    if (done == count) return success(count);
    // A full disk and the like: close must not put this content in place.
    f->write_failed = true;
    if (done > 0) return success(uint16_t(done));
    bool refused = error == EBADF || error == EACCES || error == EPERM;
    return failure(refused ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT);
}

DosResult delete_file(Machine& m, const char* name) {
    ParsedName parsed = parse_name(name ? name : "");
    if (parsed.check != NameCheck::Valid) return failure(name_error(parsed.check));
    Target t = look_up(m, parsed.field);
    if (t.error != 0) return failure(t.error);
    if (!replaceable(t.info)) return failure(ERROR_ACCESS_DENIED);
    if (unlinkat(m.dos.folder.fd, t.host_name.c_str(), 0) != 0) return failure(file_error(errno, ERROR_ACCESS_DENIED));
    return success(0);
}

void close_all_files(Machine& m) {
    for (int i = 0; i < DosState::MAX_FILES; ++i) {
        if (m.dos.files[size_t(i)].open) close_file(m, handle_of(i));
    }
}

}  // namespace pc::dos
