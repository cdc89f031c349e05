// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's file system for the platform: folders and files in memory,
// where some folders are kept in the page's IndexedDB (the story folder, the
// recovery folder), each in an object store of its own under its files'
// names. What a kept folder holds is loaded before the program starts; a
// change to one of its files (a file put in a name's place, removed, synced
// or closed after a write) returns only once IndexedDB has it, and a change
// IndexedDB refuses (the browser's quota) is refused, leaving the folder as
// it was. Hidden names (a leading '.', as the saves' temporary files have)
// live in memory only. There are no links, no devices and no other program:
// locks only keep two handles of this program apart, and files are numbered
// in the order they are made.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host_files.h"

namespace host::web {

// Where a kept folder's files go: a store of the page's IndexedDB. The
// page's side (page.h) stores them; tests give their own.
class FileKeeper {
public:
    virtual ~FileKeeper() = default;
    // 0 once the store holds `bytes` under `name`; an errno value (ENOSPC
    // for a full quota) when it could not.
    virtual int put(const std::string& store, const std::string& name, const std::vector<uint8_t>& bytes) = 0;
    virtual int remove(const std::string& store, const std::string& name) = 0;
};

class WebFiles final : public pc::HostFiles {
public:
    explicit WebFiles(FileKeeper& keeper) : keeper_(keeper) {}

    // The folder at `path` (made, with the folders above it, if missing) is
    // kept in `store`. Before the folder is used.
    void keep_folder(const std::string& path, const std::string& store);
    // A file already in a kept folder's store, or one that arrived there from
    // outside the program (an import): put in the folder without storing.
    void add_stored(const std::string& store, const std::string& name, std::vector<uint8_t> bytes);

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
    uint16_t new_file_permissions() override { return 0644; }

private:
    struct Node;
    using NodePtr = std::shared_ptr<Node>;
    struct Node {
        bool folder = false;
        uint16_t permissions = 0644;
        uint64_t number = 0;
        int64_t modified_s = 0;
        bool named = true;               // false once removed
        std::vector<uint8_t> bytes;      // a file's
        std::vector<NodePtr> entries;    // a folder's, in the order they came
        std::string store;               // a kept folder's store
        std::weak_ptr<Node> parent;      // its folder, while it is named
        std::string name;                // its name there
        int lock_holder = pc::NO_HANDLE;  // an open handle: closing it lets go
        bool changed = false;            // written since it was last kept
    };
    struct Open {
        NodePtr node;
        pc::FileAccess access = pc::FileAccess::Read;
        size_t position = 0;
    };

    FileKeeper& keeper_;
    NodePtr root_ = make_node(true, 0755);
    std::map<pc::FileHandle, Open> open_;
    pc::FileHandle next_handle_ = 3;
    uint64_t next_number_ = 1;

    NodePtr make_node(bool folder, uint16_t permissions);
    NodePtr add_entry(const NodePtr& folder, const std::string& name, bool is_folder, uint16_t permissions);
    NodePtr walk(const std::string& path, bool make_missing, int& error);
    Open* handle(pc::FileHandle h);
    NodePtr folder_of(pc::FileHandle h, int& error);
    static NodePtr entry(const Node& folder, std::string_view name);
    static bool hidden(std::string_view name) { return !name.empty() && name.front() == '.'; }
    static bool kept(const Node& folder, std::string_view name) { return !folder.store.empty() && !hidden(name); }
    pc::FileHandle give(NodePtr node, pc::FileAccess access);
    int keep_file(Node& file);
    void fill_info(const Node& node, pc::EntryInfo& info) const;
};

}  // namespace host::web
