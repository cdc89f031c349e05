// SPDX-License-Identifier: GPL-3.0-or-later
// The page's folders and files, and what of them IndexedDB keeps.
#include "host/web/web_files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace host::web {
namespace {

// Holds a tree of shared nodes in memory and hands out numbered handles to them. Each handle has
// its own access and position, while bytes, permissions and the lock belong to the node, so
// handles to one file see each other's writes. Whether a file goes to keeper_ depends on the store
// of the folder it is in and on its name. Rename and remove call keeper_ before they change the
// tree; write only marks the node, and sync or close then passes the whole content on.
constexpr uint64_t DEVICE = 1;  // one file system

int64_t now_s() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool can_write(pc::FileAccess a) { return a != pc::FileAccess::Read; }

}  // namespace

WebFiles::NodePtr WebFiles::make_node(bool folder, uint16_t permissions) {
    auto n = std::make_shared<Node>();
    n->folder = folder;
    n->permissions = permissions;
    n->number = next_number_++;
    n->modified_s = now_s();
    return n;
}

// A new entry at the end of the folder.
WebFiles::NodePtr WebFiles::add_entry(const NodePtr& folder, const std::string& name, bool is_folder,
                                      uint16_t permissions) {
    NodePtr n = make_node(is_folder, permissions);
    // A weak pointer, because the folder owns the entry: a shared one back would keep both alive
    // for good.
    n->parent = folder;
    n->name = name;
    folder->entries.push_back(n);
    return n;
}

// Compares whole names, case included. The callers that add an entry look here first, so a name
// occurs once in a folder.
WebFiles::NodePtr WebFiles::entry(const Node& folder, std::string_view name) {
    for (const NodePtr& node : folder.entries)
        if (node->name == name) return node;
    return nullptr;
}

// From the root, name by name; "" and "." are the root.
WebFiles::NodePtr WebFiles::walk(const std::string& path, bool make_missing, int& error) {
    NodePtr at = root_;
    size_t start = 0;
    while (start <= path.size()) {
        // The last part has no '/' after it, so find gives npos and min makes that the path's
        // length; start then passes the end and the loop stops. "/a/b" gives "" (0 to 0), "a" (1
        // to 2) and "b" (3 to 4), then start is 5.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") continue;
        NodePtr next = entry(*at, name);
        if (!next && make_missing) next = add_entry(at, name, true, 0700);
        if (!next) {
            error = ENOENT;
            return nullptr;
        }
        // Holds for the last part too, so what walk returns is a folder.
        if (!next->folder) {
            error = ENOTDIR;
            return nullptr;
        }
        at = next;
    }
    return at;
}

void WebFiles::keep_folder(const std::string& path, const std::string& store) {
    int error = 0;
    if (NodePtr folder = walk(path, true, error)) folder->store = store;
}

void WebFiles::add_stored(const std::string& store, const std::string& name, std::vector<uint8_t> bytes) {
    // The folders still to visit, used as a stack; the search ends at the first one marked with
    // the store.
    std::vector<NodePtr> folders{root_};
    while (!folders.empty()) {
        NodePtr f = folders.back();
        folders.pop_back();
        if (f->store == store) {
            NodePtr file = entry(*f, name);
            // A file already there keeps its node, so handles open on it see the new bytes.
            if (!file) file = add_entry(f, name, false, new_file_permissions());
            if (file->folder) return;
            file->bytes = std::move(bytes);
            file->modified_s = now_s();
            // The store has these bytes already; with the mark left set, the next sync or close
            // would put them again.
            file->changed = false;
            return;
        }
        for (const NodePtr& node : f->entries)
            if (node->folder) folders.push_back(node);
    }
}

// The pointer leads into open_ and holds until that handle is erased.
WebFiles::Open* WebFiles::handle(pc::FileHandle h) {
    const auto it = open_.find(h);
    return it == open_.end() ? nullptr : &it->second;
}

WebFiles::NodePtr WebFiles::folder_of(pc::FileHandle h, int& error) {
    const Open* o = handle(h);
    if (!o) {
        error = EBADF;
        return nullptr;
    }
    if (!o->node->folder) {
        error = ENOTDIR;
        return nullptr;
    }
    return o->node;
}

pc::FileHandle WebFiles::give(NodePtr node, pc::FileAccess access) {
    // Numbers count up and are not given out again, so a closed handle is met with EBADF instead
    // of reaching another file.
    const pc::FileHandle h = next_handle_++;
    open_[h] = Open{std::move(node), access, 0};
    return h;
}

int WebFiles::open_path(const std::string& path, bool make_missing, pc::FileHandle& folder) {
    int error = 0;
    NodePtr node = walk(path, make_missing, error);
    if (!node) return error;
    folder = give(node, pc::FileAccess::Read);
    return 0;
}

int WebFiles::open_folder(pc::FileHandle parent, const std::string& name, pc::FileHandle& folder) {
    int error = 0;
    NodePtr p = folder_of(parent, error);
    if (!p) return error;
    NodePtr node = entry(*p, name);
    if (!node) return ENOENT;
    if (!node->folder) return ENOTDIR;
    folder = give(node, pc::FileAccess::Read);
    return 0;
}

int WebFiles::make_folder(pc::FileHandle parent, const std::string& name, uint16_t permissions) {
    int error = 0;
    NodePtr p = folder_of(parent, error);
    if (!p) return error;
    if (entry(*p, name)) return EEXIST;
    // The new folder has no store, even inside a kept one, so files made in it stay in memory.
    add_entry(p, name, true, permissions);
    return 0;
}

int WebFiles::list(pc::FileHandle folder, std::vector<std::string>& names) {
    int error = 0;
    NodePtr f = folder_of(folder, error);
    if (!f) return error;
    names.clear();
    for (const NodePtr& node : f->entries) names.push_back(node->name);
    return 0;
}

void WebFiles::fill_info(const Node& node, pc::EntryInfo& info) const {
    info = pc::EntryInfo{};
    info.kind = node.folder ? pc::EntryKind::Folder : pc::EntryKind::Regular;
    info.permissions = node.permissions;
    info.owned = true;
    info.size_bytes = node.bytes.size();
    info.modified_s = node.modified_s;
    // A removed or replaced file can still be looked at through an open handle, and then has 0
    // names.
    info.names = node.named ? 1 : 0;
    info.identity = {DEVICE, node.number};
}

int WebFiles::look(pc::FileHandle folder, const std::string& name, pc::EntryInfo& info) {
    int error = 0;
    NodePtr f = folder_of(folder, error);
    if (!f) return error;
    NodePtr node = entry(*f, name);
    if (!node) return ENOENT;
    fill_info(*node, info);
    return 0;
}

int WebFiles::info(pc::FileHandle h, pc::EntryInfo& info) {
    const Open* o = handle(h);
    if (!o) return EBADF;
    fill_info(*o->node, info);
    return 0;
}

// A name in a kept folder changes only once the store has the change.
int WebFiles::rename(pc::FileHandle folder, const std::string& from, const std::string& to) {
    int error = 0;
    NodePtr f = folder_of(folder, error);
    if (!f) return error;
    NodePtr moving = entry(*f, from);
    if (!moving) return ENOENT;
    // Must come before the entry at the new name is looked up: that would be the moving node
    // itself, and it would be erased below.
    if (from == to) return 0;
    NodePtr old = entry(*f, to);
    if (old && old->folder != moving->folder) return old->folder ? EISDIR : ENOTDIR;
    // Stored under the new name first, so a refusal returns with both entries untouched. Renaming
    // ".new" to "one" in a kept folder puts "one"; nothing is removed for ".new", which is hidden
    // and was not stored.
    if (!moving->folder && kept(*f, to)) {
        if (const int e = keeper_.put(f->store, to, moving->bytes)) return e;
        moving->changed = false;
    }
    if (!moving->folder && kept(*f, from)) keeper_.remove(f->store, from);  // the new name is stored already
    if (old) {
        // Handles may still be open on the replaced file. Without this, closing one after a write
        // would put its old content over the new file's in the store.
        old->named = false;
        std::erase(f->entries, old);
    }
    moving->name = to;
    return 0;
}

int WebFiles::remove(pc::FileHandle folder, const std::string& name) {
    int error = 0;
    NodePtr f = folder_of(folder, error);
    if (!f) return error;
    NodePtr node = entry(*f, name);
    if (!node) return ENOENT;
    if (node->folder && !node->entries.empty()) return ENOTEMPTY;
    // The store goes first: if it refuses, the entry stays in the folder.
    if (!node->folder && kept(*f, name))
        if (const int e = keeper_.remove(f->store, name)) return e;
    // Open handles keep the node alive and usable; keep_file passes over it from now on, so a late
    // close does not bring the file back into the store.
    node->named = false;
    std::erase(f->entries, node);
    return 0;
}

int WebFiles::open_file(pc::FileHandle folder, const std::string& name, pc::FileAccess access, pc::FileHandle& file) {
    int error = 0;
    NodePtr f = folder_of(folder, error);
    if (!f) return error;
    NodePtr node = entry(*f, name);
    if (!node) return ENOENT;
    if (node->folder && can_write(access)) return EISDIR;
    file = give(node, access);
    return 0;
}

int WebFiles::create_file(pc::FileHandle folder, const std::string& name, uint16_t permissions, pc::FileHandle& file) {
    int error = 0;
    NodePtr f = folder_of(folder, error);
    if (!f) return error;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return EINVAL;
    if (entry(*f, name)) return EEXIST;
    // Nothing is stored yet: the file goes to its store at a sync or close after a write.
    file = give(add_entry(f, name, false, permissions), pc::FileAccess::ReadWrite);
    return 0;
}

int WebFiles::lock(pc::FileHandle file) {
    Open* o = handle(file);
    if (!o) return EBADF;
    Node& n = *o->node;
    // Does not wait for the holder. Locking again through the same handle succeeds, and read and
    // write do not look at the lock.
    if (n.lock_holder != pc::NO_HANDLE && n.lock_holder != file) return EWOULDBLOCK;
    n.lock_holder = file;
    return 0;
}

pc::Transfer WebFiles::read(pc::FileHandle file, std::span<uint8_t> bytes) {
    Open* o = handle(file);
    if (!o) return {0, EBADF};
    if (o->node->folder) return {0, EISDIR};
    if (o->access == pc::FileAccess::Write) return {0, EBADF};
    const std::vector<uint8_t>& content = o->node->bytes;
    // With 10 bytes, the position at 8 and room for 4, n is 2; the next read gives 0 bytes and no
    // error, which is the end of the file.
    const size_t n = o->position >= content.size() ? 0 : std::min(bytes.size(), content.size() - o->position);
    std::copy_n(content.begin() + std::ptrdiff_t(o->position), n, bytes.begin());
    o->position += n;
    return {n, 0};
}

pc::Transfer WebFiles::write(pc::FileHandle file, std::span<const uint8_t> bytes) {
    Open* o = handle(file);
    if (!o) return {0, EBADF};
    if (!can_write(o->access)) return {0, EBADF};
    std::vector<uint8_t>& content = o->node->bytes;
    // Grows the file but does not shorten it: 4 bytes written at position 8 of 10 make it 12 long.
    if (content.size() < o->position + bytes.size()) content.resize(o->position + bytes.size());
    std::copy(bytes.begin(), bytes.end(), content.begin() + std::ptrdiff_t(o->position));
    o->position += bytes.size();
    o->node->changed = true;
    o->node->modified_s = now_s();
    return {bytes.size(), 0};
}

int WebFiles::set_permissions(pc::FileHandle h, uint16_t permissions) {
    Open* o = handle(h);
    if (!o) return EBADF;
    // Only recorded, for look and info to report; open_file does not check it, and the store gets
    // just name and bytes.
    o->node->permissions = permissions;
    return 0;
}

// A written file under a kept name goes to its store.
int WebFiles::keep_file(Node& file) {
    if (file.folder || !file.changed || !file.named) return 0;
    NodePtr folder = file.parent.lock();
    if (!folder || !kept(*folder, file.name)) return 0;
    if (const int e = keeper_.put(folder->store, file.name, file.bytes)) return e;
    // Cleared only after the store has the file, so after a refusal a later sync tries again.
    file.changed = false;
    return 0;
}

int WebFiles::sync(pc::FileHandle h) {
    Open* o = handle(h);
    if (!o) return EBADF;
    return keep_file(*o->node);
}

int WebFiles::close(pc::FileHandle h) {
    Open* o = handle(h);
    if (!o) return EBADF;
    // Taken out before the erase, which destroys what o points to and may drop the last other
    // reference to a removed file.
    NodePtr node = o->node;
    const bool wrote = can_write(o->access);
    if (node->lock_holder == h) node->lock_holder = pc::NO_HANDLE;
    open_.erase(h);
    // The handle is gone even if the store refuses the file; sync reports a refusal while it is
    // still open.
    return wrote ? keep_file(*node) : 0;
}

}  // namespace host::web
