// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's file system with faults a test chooses: each call goes to
// the real one unless a fault is set for it, so a test can have a rename,
// a sync or a write fail, or a host without locks, with no special disk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/posix/posix_files.h"
#include "pc/host_files.h"

namespace support {

class FaultyFiles final : public pc::HostFiles {
public:
    // The error each call gives instead of doing anything; 0: it works.
    int rename_error = 0;
    int sync_error = 0;
    int lock_error = 0;
    int create_error = 0;
    // Writes take this many bytes in all, then fail with write_error.
    size_t write_room_bytes = SIZE_MAX;
    int write_error = 0;

    int open_path(const std::string& path, bool make_missing, pc::FileHandle& folder) override {
        return real().open_path(path, make_missing, folder);
    }
    int open_folder(pc::FileHandle parent, const std::string& name, pc::FileHandle& folder) override {
        return real().open_folder(parent, name, folder);
    }
    int make_folder(pc::FileHandle parent, const std::string& name, uint16_t permissions) override {
        return real().make_folder(parent, name, permissions);
    }
    int list(pc::FileHandle folder, std::vector<std::string>& names) override { return real().list(folder, names); }
    int look(pc::FileHandle folder, const std::string& name, pc::EntryInfo& info) override {
        return real().look(folder, name, info);
    }
    int info(pc::FileHandle handle, pc::EntryInfo& info) override { return real().info(handle, info); }
    int rename(pc::FileHandle folder, const std::string& from, const std::string& to) override {
        return rename_error ? rename_error : real().rename(folder, from, to);
    }
    int remove(pc::FileHandle folder, const std::string& name) override { return real().remove(folder, name); }
    int open_file(pc::FileHandle folder, const std::string& name, pc::FileAccess access,
                  pc::FileHandle& file) override {
        return real().open_file(folder, name, access, file);
    }
    int create_file(pc::FileHandle folder, const std::string& name, uint16_t permissions,
                    pc::FileHandle& file) override {
        return create_error ? create_error : real().create_file(folder, name, permissions, file);
    }
    int lock(pc::FileHandle file) override { return lock_error ? lock_error : real().lock(file); }
    pc::Transfer read(pc::FileHandle file, std::span<uint8_t> bytes) override { return real().read(file, bytes); }
    pc::Transfer write(pc::FileHandle file, std::span<const uint8_t> bytes) override {
        const size_t room = std::min(write_room_bytes, bytes.size());
        pc::Transfer t = real().write(file, bytes.first(room));
        if (write_room_bytes != SIZE_MAX) write_room_bytes -= t.bytes;
        if (t.error == 0 && room < bytes.size()) t.error = write_error;
        return t;
    }
    int set_permissions(pc::FileHandle handle, uint16_t permissions) override {
        return real().set_permissions(handle, permissions);
    }
    int sync(pc::FileHandle handle) override { return sync_error ? sync_error : real().sync(handle); }
    int close(pc::FileHandle handle) override { return real().close(handle); }
    uint16_t new_file_permissions() override { return real().new_file_permissions(); }

private:
    static pc::HostFiles& real() { return host::posix::posix_files(); }
};

}  // namespace support
