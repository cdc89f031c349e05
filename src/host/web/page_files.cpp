// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the kept folders, and storing through the page.
#include "host/web/page_files.h"

#include "host/web/page.h"

namespace host::web {
namespace {

// Fills the in-memory folders with what the page read from its stores and passes the changes
// WebFiles reports on to the page's store calls. The last PageFiles constructed is the one
// current() gives.
PageFiles* the_files = nullptr;

}  // namespace

PageFiles::PageFiles(const std::string& story_folder, const std::string& recovery_folder) {
    files_.keep_folder(story_folder, STORY_STORE);
    files_.keep_folder(recovery_folder, RECOVERY_STORE);
    // Both folders must be marked before this loop: add_stored looks for the folder that has the
    // store's name, and drops the file when none has.
    for (const char* store : {STORY_STORE, RECOVERY_STORE}) {
        const int count = page::stored_count(store);
        for (int i = 0; i < count; ++i) files_.add_stored(store, page::stored_name(store, i), page::stored_bytes(store, i));
    }
    the_files = this;
}

PageFiles::~PageFiles() {
    // A PageFiles made later may have taken the pointer, which then stays.
    if (the_files == this) the_files = nullptr;
}

PageFiles* PageFiles::current() { return the_files; }

void PageFiles::story_arrived(const std::string& name, std::vector<uint8_t> bytes) {
    files_.add_stored(STORY_STORE, name, std::move(bytes));
}

int PageFiles::put(const std::string& store, const std::string& name, const std::vector<uint8_t>& bytes) {
    return page::store_put(store, name, bytes);
}

int PageFiles::remove(const std::string& store, const std::string& name) { return page::store_remove(store, name); }

}  // namespace host::web
