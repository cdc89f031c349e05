// SPDX-License-Identifier: GPL-3.0-or-later
// A machine whose DOS current directory is a fresh temporary host directory,
// with helpers to set up and inspect host files around the DOS calls.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/story_machine.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"

namespace pc::dos::testing {

inline std::string make_temp_dir() {
    std::string templ = (std::filesystem::temp_directory_path() / "kibo-dos-XXXXXX").string();
    if (!mkdtemp(templ.data())) ADD_FAILURE() << "mkdtemp failed";
    return templ;
}

inline MachineConfig config_in(const std::string& directory) { return support::story_machine(directory); }

// The DOS directory is `dir`, inside `base`, so that tests can put a file
// next to it that no DOS name may reach.
class DosTest : public ::testing::Test {
protected:
    DosTest() : base(make_temp_dir()), dir(make_dir(base)), m(nullptr, config_in(dir)) {}
    ~DosTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }

    std::string path(const std::string& host_name) const { return dir + "/" + host_name; }

    void put(const std::string& host_name, const std::string& content, mode_t mode = 0644) const {
        std::ofstream(path(host_name), std::ios::binary) << content;
        chmod(path(host_name).c_str(), mode);
    }

    std::string content(const std::string& host_name) const {
        std::ifstream in(path(host_name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool exists(const std::string& host_name) const {
        struct stat info {};
        return lstat(path(host_name).c_str(), &info) == 0;
    }

    mode_t mode_of(const std::string& host_name) const {
        struct stat info {};
        stat(path(host_name).c_str(), &info);
        return info.st_mode & 07777;
    }

    // Every entry of the host directory but "." and "..", in its own order.
    std::vector<std::string> host_entries() const {
        std::vector<std::string> names;
        DIR* d = opendir(dir.c_str());
        while (dirent* e = d ? readdir(d) : nullptr) {
            std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        if (d) closedir(d);
        return names;
    }

    // Creates `name` through DOS, writes `text` in one write and closes it.
    DosResult save(const char* name, const std::string& text) {
        DosResult created = create_file(m, name, ATTR_ARCHIVE);
        if (!created.ok()) return created;
        DosResult written = write_file(m, created.ax, reinterpret_cast<const uint8_t*>(text.data()),
                                       uint16_t(text.size()));
        EXPECT_TRUE(written.ok());
        return close_file(m, created.ax);
    }

    // Opens `name` for reading through DOS and reads it all in blocks of 128.
    std::string load(const char* name) {
        DosResult opened = open_file(m, name, 0);
        EXPECT_TRUE(opened.ok()) << name << " error " << opened.ax;
        if (!opened.ok()) return {};
        std::string text;
        uint8_t block[128];
        for (;;) {
            DosResult r = read_file(m, opened.ax, block, sizeof block);
            EXPECT_TRUE(r.ok());
            if (!r.ok() || r.ax == 0) break;
            text.append(reinterpret_cast<char*>(block), r.ax);
        }
        EXPECT_TRUE(close_file(m, opened.ax).ok());
        return text;
    }

    // The names a whole search returns, in order.
    std::vector<std::string> search(const char* pattern, uint16_t attributes = ATTR_ARCHIVE) {
        std::vector<std::string> names;
        for (DosResult r = find_first(m, pattern, attributes); r.ok(); r = find_next(m)) {
            names.emplace_back(reinterpret_cast<const char*>(&m.psp[TRANSFER_AREA_OFFSET + FIND_NAME]));
        }
        return names;
    }

    std::string base;
    std::string dir;
    Machine m;

private:
    static std::string make_dir(const std::string& parent) {
        std::string d = parent + "/dos";
        mkdir(d.c_str(), 0755);
        return d;
    }
};

}  // namespace pc::dos::testing
