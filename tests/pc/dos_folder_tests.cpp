// SPDX-License-Identifier: GPL-3.0-or-later
// The folder's own files and nothing else: entries that are links (or not
// regular files at all), a folder renamed and replaced while the program
// runs, and the hidden temporary files of saves that never finished.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <algorithm>

#include "pc/dos_fixture.h"
#include "support/run_kibo.h"

namespace pc::dos::testing {
namespace {

using DosFolder = DosTest;
using kibo::testing::link_target;

std::string read_host_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DosFolder, LinksAreNoStoriesWhereverTheyPoint) {
    const std::string outside = base + "/secret";
    std::ofstream(outside) << "root:outside the folder";
    put("REAL.KBO", "inside");
    mkdir((base + "/shelf").c_str(), 0755);
    struct Case {
        const char* name;
        std::string target;
    };
    const Case cases[] = {
        {"X.KBO", outside},          // a file outside the folder
        {"Y.KBO", "REAL.KBO"},       // a story of the folder itself
        {"Z.KBO", "nowhere"},        // nothing at all
        {"SHELF.KBO", base + "/shelf"},  // a folder
    };
    for (const Case& c : cases) ASSERT_EQ(0, symlink(c.target.c_str(), path(c.name).c_str())) << c.name;

    EXPECT_EQ((std::vector<std::string>{"REAL.KBO"}), search("*.*", 0x37));
    for (const Case& c : cases) {
        for (uint8_t access : std::initializer_list<uint8_t>{0, 1, 2}) {
            DosResult opened = open_file(m, c.name, access);
            EXPECT_TRUE(opened.carry) << c.name << " access " << int(access);
            EXPECT_EQ(ERROR_ACCESS_DENIED, opened.ax) << c.name << " access " << int(access);
        }
        DosResult created = create_file(m, c.name, ATTR_ARCHIVE);
        EXPECT_TRUE(created.carry) << c.name;
        EXPECT_EQ(ERROR_ACCESS_DENIED, created.ax) << c.name;
        DosResult deleted = delete_file(m, c.name);
        EXPECT_TRUE(deleted.carry) << c.name;
        EXPECT_EQ(ERROR_ACCESS_DENIED, deleted.ax) << c.name;
        EXPECT_EQ(c.target, link_target(path(c.name))) << c.name << " is still the same link";
    }
    EXPECT_EQ("root:outside the folder", read_host_file(outside));
    EXPECT_EQ("inside", content("REAL.KBO"));
    EXPECT_EQ(5u, host_entries().size()) << "no temporary file left behind";
}

// A link put in the story's place while it is being written: close must not
// write through it nor put a copy in its place.
TEST_F(DosFolder, ALinkThatTakesTheStorysPlaceDuringASaveIsLeftAlone) {
    const std::string outside = base + "/secret";
    std::ofstream(outside) << "outside";
    put("CAT.KBO", "old");
    DosResult created = create_file(m, "CAT.KBO", ATTR_ARCHIVE);
    ASSERT_TRUE(created.ok());
    ASSERT_TRUE(write_file(m, created.ax, reinterpret_cast<const uint8_t*>("new"), 3).ok());
    ASSERT_EQ(0, unlink(path("CAT.KBO").c_str()));
    ASSERT_EQ(0, symlink(outside.c_str(), path("CAT.KBO").c_str()));

    DosResult closed = close_file(m, created.ax);
    EXPECT_TRUE(closed.carry);
    EXPECT_EQ(ERROR_ACCESS_DENIED, closed.ax);
    EXPECT_EQ(outside, link_target(path("CAT.KBO")));
    EXPECT_EQ("outside", read_host_file(outside));
    EXPECT_EQ((std::vector<std::string>{"CAT.KBO"}), host_entries());
}

// The folder is held from the start: renaming it and putting a link to
// another folder in its place changes nothing for the running program.
TEST_F(DosFolder, AFolderSwappedForALinkToAnotherFolderIsNotFollowed) {
    put("CAT.KBO", "mine");
    const std::string moved = base + "/moved";
    const std::string other = base + "/other";
    ASSERT_EQ(0, rename(dir.c_str(), moved.c_str()));
    ASSERT_EQ(0, mkdir(other.c_str(), 0755));
    std::ofstream(other + "/CAT.KBO") << "theirs";
    std::ofstream(other + "/DOG.KBO") << "theirs too";
    ASSERT_EQ(0, symlink(other.c_str(), dir.c_str()));

    EXPECT_EQ((std::vector<std::string>{"CAT.KBO"}), search("*.KBO"));
    EXPECT_EQ("mine", load("CAT.KBO"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, open_file(m, "DOG.KBO", 0).ax);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, delete_file(m, "DOG.KBO").ax);
    ASSERT_TRUE(save("CAT.KBO", "saved").ok());
    ASSERT_TRUE(save("NEW.KBO", "new").ok());

    EXPECT_EQ("theirs", read_host_file(other + "/CAT.KBO"));
    EXPECT_EQ("theirs too", read_host_file(other + "/DOG.KBO"));
    EXPECT_FALSE(std::filesystem::exists(other + "/NEW.KBO"));
    EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(other), {}));
    EXPECT_EQ("saved", read_host_file(moved + "/CAT.KBO"));
    EXPECT_EQ("new", read_host_file(moved + "/NEW.KBO"));
}

TEST_F(DosFolder, AFolderThatIsGoneMakesEveryCallFailWithPathNotFound) {
    DosResult created = create_file(m, "CAT.KBO", ATTR_ARCHIVE);  // a save under way
    ASSERT_TRUE(created.ok());
    ASSERT_TRUE(write_file(m, created.ax, reinterpret_cast<const uint8_t*>("lost"), 4).ok());
    // The folder can only go while empty: the temporary file goes first.
    for (const std::string& name : host_entries()) unlink(path(name).c_str());
    ASSERT_EQ(0, rmdir(dir.c_str()));
    mkdir(dir.c_str(), 0755);  // a new folder of the same name is another folder

    EXPECT_EQ(ERROR_PATH_NOT_FOUND, close_file(m, created.ax).ax);
    for (DosResult r : {create_file(m, "A.KBO", ATTR_ARCHIVE), open_file(m, "A.KBO", 0), delete_file(m, "A.KBO"),
                        find_first(m, "*.KBO", ATTR_ARCHIVE)}) {
        EXPECT_TRUE(r.carry);
        EXPECT_EQ(ERROR_PATH_NOT_FOUND, r.ax);
    }
    EXPECT_TRUE(host_entries().empty());
}

// A process that holds the lock of a file, as a running program holds the
// lock of the temporary file it is writing, until the object goes away.
class LockHolder {
public:
    explicit LockHolder(const std::string& file) {
        int ready[2], done[2];
        if (pipe(ready) != 0 || pipe(done) != 0) ADD_FAILURE() << "pipe";
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(done[1]);
            int fd = open(file.c_str(), O_RDONLY);
            char ok = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (write(ready[1], &ok, 1) != 1) _exit(1);
            char ignored;
            while (read(done[0], &ignored, 1) > 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(done[0]);
        done_ = done[1];
        char ok = 'n';
        if (read(ready[0], &ok, 1) != 1 || ok != 'y') ADD_FAILURE() << "the other process has no lock";
        close(ready[0]);
    }
    ~LockHolder() {
        close(done_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    pid_t pid_ = -1;
    int done_ = -1;
};

TEST_F(DosFolder, AtStartTemporaryFilesNoOneIsWritingAreRemoved) {
    put(".KIBO-a1B2c3", "left by a save that was killed");
    put(".KIBO-Zz9900", "being written by another program");
    put(".KIBO-notes", "not a temporary file's name");
    put(".kibo-abcdef", "nor this");
    put("CAT.KBO", "a story");
    mkdir(path(".KIBO-dir000").c_str(), 0755);
    LockHolder writer(path(".KIBO-Zz9900"));

    Machine started(nullptr, config_in(dir));
    std::vector<std::string> names = host_entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{".KIBO-Zz9900", ".KIBO-dir000", ".KIBO-notes", ".kibo-abcdef", "CAT.KBO"}),
              names);
    EXPECT_EQ("being written by another program", content(".KIBO-Zz9900"));
}

TEST_F(DosFolder, AProgramStartingDuringASaveLeavesThatSaveAlone) {
    put("CAT.KBO", "old");
    DosResult created = create_file(m, "CAT.KBO", ATTR_ARCHIVE);
    ASSERT_TRUE(created.ok());
    ASSERT_TRUE(write_file(m, created.ax, reinterpret_cast<const uint8_t*>("new"), 3).ok());
    {
        Machine started(nullptr, config_in(dir));
        EXPECT_EQ(2u, host_entries().size());
    }
    ASSERT_TRUE(close_file(m, created.ax).ok());
    EXPECT_EQ("new", content("CAT.KBO"));
    EXPECT_EQ((std::vector<std::string>{"CAT.KBO"}), host_entries());
}

}  // namespace
}  // namespace pc::dos::testing
