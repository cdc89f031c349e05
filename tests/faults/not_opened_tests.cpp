// SPDX-License-Identifier: GPL-3.0-or-later
// Story names that are no story the program may read: a file without read
// permission, a folder, a FIFO. NEW on such a title shows the child that the
// story cannot be opened, puts the reason on standard error, and leaves the
// entry as it was (a FIFO is never opened, so nothing waits on it). Links
// under story names are tried in the library's tests.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "faults/faults_fixture.h"

namespace kibo::faults {
namespace {

struct NotAStory {
    const char* name;
    std::function<bool(const TempDir&)> make;  // makes CAT.KBO
    mode_t type;                               // what CAT.KBO is afterwards
};

bool unreadable_file(const TempDir& dir) {
    dir.write("CAT.KBO", "KEEP ME");
    return chmod(dir.file("CAT.KBO").c_str(), 0200) == 0;
}
bool folder(const TempDir& dir) { return mkdir(dir.file("CAT.KBO").c_str(), 0755) == 0; }
bool fifo(const TempDir& dir) { return mkfifo(dir.file("CAT.KBO").c_str(), 0644) == 0; }

TEST(NotOpened, NewOnANameThatIsNoReadableStorySaysSoAndWhy) {
    const NotAStory cases[] = {
        {"no read permission", unreadable_file, S_IFREG},
        {"a folder", folder, S_IFDIR},
        {"a FIFO", fifo, S_IFIFO},
    };
    for (const NotAStory& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(c.make(dir));
        const testing::KiboRun run = testing::run_kibo(
            "key Down Enter\nkey Enter\ntype cat\nkey Enter\nscreen\nkey Space\nscreen\n", dir);
        EXPECT_EQ(0, run.exit_code);
        ASSERT_EQ(2u, run.screens.size()) << run.output;
        EXPECT_EQ("THIS STORY CANNOT BE OPENED", run.screens[0].at(8, 7, 27));
        EXPECT_EQ("???WRITE", run.screens[1].at(15, 5, 8)) << "back on the menu";
        const std::string& errors = run.errors;
        EXPECT_NE(std::string::npos, errors.find("the story cannot be opened: CAT.KBO")) << errors;
        EXPECT_NE(std::string::npos, errors.find("not a regular file")) << errors;
        struct stat info {};
        ASSERT_EQ(0, lstat(dir.file("CAT.KBO").c_str(), &info));
        EXPECT_EQ(c.type, info.st_mode & S_IFMT);
        EXPECT_EQ((std::vector<std::string>{"CAT.KBO"}), dir.names()) << "nothing saved beside it";
        if (c.type == S_IFREG) {
            chmod(dir.file("CAT.KBO").c_str(), 0644);
            EXPECT_EQ("KEEP ME", dir.read("CAT.KBO"));
        }
    }
}

}  // namespace
}  // namespace kibo::faults
