// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's file system under DOS and the recovery copies, with a
// keeper standing in for IndexedDB: a save is stored under its story's name
// before DOS says it is done, a store that refuses makes the save fail and
// keeps the old story, hidden files never reach the store, and what the
// store held at the start is the folder's.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "host/web/web_files.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/recovery/recovery.h"

namespace host::web {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes(const std::string& s) { return {s.begin(), s.end()}; }

class Keeper final : public FileKeeper {
public:
    std::map<std::string, std::map<std::string, Bytes>> stores;
    std::vector<std::string> calls;
    int refuse = 0;  // the error of every change from now on
    int put(const std::string& store, const std::string& name, const Bytes& b) override {
        calls.push_back("put " + store + " " + name);
        if (refuse) return refuse;
        stores[store][name] = b;
        return 0;
    }
    int remove(const std::string& store, const std::string& name) override {
        calls.push_back("remove " + store + " " + name);
        if (refuse) return refuse;
        stores[store].erase(name);
        return 0;
    }
};

class WebFilesTest : public ::testing::Test {
protected:
    Keeper keeper;
    WebFiles files{keeper};
    std::unique_ptr<pc::Machine> m;

    void start() {
        files.keep_folder("/stories", "stories");
        files.keep_folder("/state/kibo/recovered", "recovered");
        pc::MachineConfig config;
        config.files = &files;
        config.directory = "/stories";
        config.recovery_base = "/state";
        config.recovery_path = "kibo/recovered";
        m = std::make_unique<pc::Machine>(nullptr, config);
    }
    pc::DosResult save(const char* name, const std::string& text) {
        const pc::DosResult created = pc::dos::create_file(*m, name, pc::dos::ATTR_ARCHIVE);
        EXPECT_TRUE(created.ok());
        pc::dos::write_file(*m, created.ax, reinterpret_cast<const uint8_t*>(text.data()), uint16_t(text.size()));
        return pc::dos::close_file(*m, created.ax);
    }
    std::string load(const char* name) {
        const pc::DosResult opened = pc::dos::open_file(*m, name, 0);
        if (!opened.ok()) return "(not opened)";
        uint8_t buffer[256];
        const pc::DosResult read = pc::dos::read_file(*m, opened.ax, buffer, sizeof buffer);
        pc::dos::close_file(*m, opened.ax);
        return std::string(reinterpret_cast<const char*>(buffer), read.ax);
    }
    std::vector<std::string> names(const std::string& path) {
        pc::FileHandle folder = pc::NO_HANDLE;
        std::vector<std::string> out;
        if (files.open_path(path, false, folder) == 0) files.list(folder, out);
        files.close(folder);
        return out;
    }
};

TEST_F(WebFilesTest, ASaveIsStoredUnderItsNameBeforeDosSaysItIsDone) {
    start();
    EXPECT_TRUE(save("CAT.KBO", "ONCE UPON A TIME").ok());
    EXPECT_EQ(bytes("ONCE UPON A TIME"), keeper.stores["stories"]["CAT.KBO"]);
    EXPECT_EQ(std::vector<std::string>{"put stories CAT.KBO"}, keeper.calls) << "the temporary file is not stored";
    EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, names("/stories"));
    EXPECT_EQ("ONCE UPON A TIME", load("CAT.KBO"));
    EXPECT_TRUE(save("CAT.KBO", "THE END").ok());
    EXPECT_EQ(bytes("THE END"), keeper.stores["stories"]["CAT.KBO"]);
    EXPECT_TRUE(pc::dos::delete_file(*m, "CAT.KBO").ok());
    EXPECT_TRUE(keeper.stores["stories"].empty());
    EXPECT_TRUE(names("/stories").empty());
}

// A full quota: the save fails, the old story stays in the folder and in
// the store, and nothing else is left behind; a delete that cannot be
// stored leaves the story.
TEST_F(WebFilesTest, AStoreThatRefusesChangesNothing) {
    files.keep_folder("/stories", "stories");
    files.add_stored("stories", "CAT.KBO", bytes("THE OLD STORY"));
    start();
    keeper.refuse = ENOSPC;
    const pc::DosResult closed = save("CAT.KBO", "A NEW STORY");
    EXPECT_TRUE(closed.carry);
    EXPECT_EQ("THE OLD STORY", load("CAT.KBO"));
    EXPECT_TRUE(keeper.stores["stories"].empty()) << "nothing was stored";
    EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, names("/stories"));
    EXPECT_FALSE(pc::dos::delete_file(*m, "CAT.KBO").ok());
    EXPECT_EQ("THE OLD STORY", load("CAT.KBO"));
}

// What the store held when the page started is the folder's, in the order
// it came; files arriving later (an import) join it.
TEST_F(WebFilesTest, StoredFilesAreTheFolders) {
    files.keep_folder("/stories", "stories");
    files.add_stored("stories", "CAT.KBO", bytes("CAT"));
    files.add_stored("stories", "DOG.KBO", bytes("DOG"));
    start();
    EXPECT_TRUE(pc::dos::find_first(*m, "*.KBO", pc::dos::ATTR_ARCHIVE).ok());
    EXPECT_TRUE(pc::dos::find_next(*m).ok());
    EXPECT_FALSE(pc::dos::find_next(*m).ok());
    files.add_stored("stories", "ANT.KBO", bytes("ANT"));
    files.add_stored("stories", "CAT.KBO", bytes("A NEW CAT"));
    EXPECT_EQ((std::vector<std::string>{"CAT.KBO", "DOG.KBO", "ANT.KBO"}), names("/stories"));
    EXPECT_EQ("A NEW CAT", load("CAT.KBO"));
    EXPECT_TRUE(keeper.calls.empty()) << "what came from the store is not stored again";
}

TEST_F(WebFilesTest, RecoveryCopiesAreKeptInTheirOwnStore) {
    start();
    const Bytes story = bytes("A STORY THAT COULD NOT BE SAVED");
    const pc::recovery::KeptCopy copy = pc::recovery::keep_copy(*m, "CAT", story);
    ASSERT_TRUE(copy.kept) << copy.error;
    ASSERT_EQ(1u, keeper.stores["recovered"].size());
    EXPECT_EQ(story, keeper.stores["recovered"].begin()->second);
    EXPECT_EQ(0u, keeper.stores["recovered"].begin()->first.find("CAT-"));
    EXPECT_TRUE(keeper.stores["stories"].empty());
}

// Two handles of the one program: the lock keeps them apart until the first is closed.
TEST_F(WebFilesTest, ALockIsHeldUntilItsHandleCloses) {
    pc::FileHandle folder = pc::NO_HANDLE, a = pc::NO_HANDLE, b = pc::NO_HANDLE;
    ASSERT_EQ(0, files.open_path("/tmp", true, folder));
    ASSERT_EQ(0, files.create_file(folder, ".T", 0600, a));
    ASSERT_EQ(0, files.open_file(folder, ".T", pc::FileAccess::Read, b));
    EXPECT_EQ(0, files.lock(a));
    EXPECT_EQ(EWOULDBLOCK, files.lock(b));
    files.close(a);
    EXPECT_EQ(0, files.lock(b));
    EXPECT_EQ(EEXIST, files.create_file(folder, ".T", 0600, a));
    files.close(b);
    files.close(folder);
}

}  // namespace
}  // namespace host::web
