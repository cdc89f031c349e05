// SPDX-License-Identifier: GPL-3.0-or-later
// The file system of a machine whose host has none: nothing can be opened,
// made or listed, so DOS reports its folder missing and no recovery copy can
// be kept.
#include "pc/host_files.h"

#include <cerrno>

namespace pc {
namespace {

class NoHostFiles final : public HostFiles {
public:
    int open_path(const std::string&, bool, FileHandle&) override { return ENOENT; }
    int open_folder(FileHandle, const std::string&, FileHandle&) override { return ENOENT; }
    int make_folder(FileHandle, const std::string&, uint16_t) override { return ENOENT; }
    int list(FileHandle, std::vector<std::string>&) override { return ENOENT; }
    int look(FileHandle, const std::string&, EntryInfo&) override { return ENOENT; }
    int info(FileHandle, EntryInfo&) override { return ENOENT; }
    int rename(FileHandle, const std::string&, const std::string&) override { return ENOENT; }
    int remove(FileHandle, const std::string&) override { return ENOENT; }
    int open_file(FileHandle, const std::string&, FileAccess, FileHandle&) override { return ENOENT; }
    int create_file(FileHandle, const std::string&, uint16_t, FileHandle&) override { return ENOENT; }
    int lock(FileHandle) override { return ENOENT; }
    Transfer read(FileHandle, std::span<uint8_t>) override { return Transfer{0, ENOENT}; }
    Transfer write(FileHandle, std::span<const uint8_t>) override { return Transfer{0, ENOENT}; }
    int set_permissions(FileHandle, uint16_t) override { return ENOENT; }
    int sync(FileHandle) override { return ENOENT; }
    int close(FileHandle) override { return 0; }
    uint16_t new_file_permissions() override { return 0600; }
};

}  // namespace

HostFiles& no_host_files() {
    static NoHostFiles files;
    return files;
}

}  // namespace pc
