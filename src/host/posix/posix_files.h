// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's file system on a POSIX computer: handles are descriptors,
// names are looked up relative to the folder's descriptor and never followed
// (O_NOFOLLOW, AT_SYMLINK_NOFOLLOW), files open without waiting (O_NONBLOCK)
// and never become a terminal, locks are flock's, identities are device and
// inode.
#pragma once

#include "pc/host_files.h"

namespace host::posix {

class PosixFiles final : public pc::HostFiles {
public:
    int open_path(const std::string& path, bool make_missing, pc::FileHandle& folder) override;
    int open_folder(pc::FileHandle parent, const std::string& name, pc::FileHandle& folder) override;
    int make_folder(pc::FileHandle parent, const std::string& name, uint16_t permissions) override;
    int list(pc::FileHandle folder, std::vector<std::string>& names) override;
    int look(pc::FileHandle folder, const std::string& name, pc::EntryInfo& info) override;
    int info(pc::FileHandle handle, pc::EntryInfo& info) override;
    int rename(pc::FileHandle folder, const std::string& from, const std::string& to) override;
    int remove(pc::FileHandle folder, const std::string& name) override;
    int open_file(pc::FileHandle folder, const std::string& name, pc::FileAccess access,
                  pc::FileHandle& file) override;
    int create_file(pc::FileHandle folder, const std::string& name, uint16_t permissions,
                    pc::FileHandle& file) override;
    int lock(pc::FileHandle file) override;
    pc::Transfer read(pc::FileHandle file, std::span<uint8_t> bytes) override;
    pc::Transfer write(pc::FileHandle file, std::span<const uint8_t> bytes) override;
    int set_permissions(pc::FileHandle handle, uint16_t permissions) override;
    int sync(pc::FileHandle handle) override;
    int close(pc::FileHandle handle) override;
    uint16_t new_file_permissions() override;
};

// The one file system of the process.
PosixFiles& posix_files();

// For the process, once, before a machine runs: a write beyond the file-size
// limit or into a closed pipe fails with an error (which DOS reports) instead
// of ending the process with SIGXFSZ or SIGPIPE.
void ignore_write_signals();

}  // namespace host::posix
