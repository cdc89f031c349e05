// SPDX-License-Identifier: GPL-3.0-or-later
// The page's library as the platform's file system: WebFiles kept in the
// page's IndexedDB (page.h), its kept folders filled with what IndexedDB
// held when the page started.
#pragma once

#include <string>
#include <vector>

#include "host/web/web_files.h"

namespace host::web {

// The object stores of the page's IndexedDB (page/kibo-library.js).
inline constexpr const char* STORY_STORE = "stories";
inline constexpr const char* RECOVERY_STORE = "recovered";

class PageFiles final : public FileKeeper {
public:
    // The story folder and the recovery folder at these paths, filled from
    // their stores.
    PageFiles(const std::string& story_folder, const std::string& recovery_folder);
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;
    ~PageFiles() override;

    pc::HostFiles& files() { return files_; }

    // A story the page stored itself (an import): the story folder has it now.
    void story_arrived(const std::string& name, std::vector<uint8_t> bytes);

    int put(const std::string& store, const std::string& name, const std::vector<uint8_t>& bytes) override;
    int remove(const std::string& store, const std::string& name) override;

    // The page's library the page's calls go to; null before one is made.
    static PageFiles* current();

private:
    WebFiles files_{*this};
};

}  // namespace host::web
