// SPDX-License-Identifier: GPL-3.0-or-later
// A story opened and left as it was is not written back, however it is left
// (Esc, the window's close, the end of a run as a stop signal ends it), and
// whatever its file holds: bytes this build's reading rules drop or change
// (the other build's letters, a text file's line feeds, every byte value)
// stay as they were, in the same file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "support/run_kibo.h"

namespace kibo {
namespace {

using testing::run_kibo;
using testing::TempDir;

// WRITE, OLD, the first title.
const std::string OPEN_CAT = "key Down Enter\nkey Down Enter\nkey Enter\n";

std::string every_byte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += char(b);
    return bytes;
}

struct Identity {
    ino_t node = 0;
    struct timespec modified {};
};

Identity identity_of(const std::string& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return {info.st_ino, info.st_mtim};
}

TEST(UnchangedStory, OpenedAndLeftItsFileStaysByteForByte) {
    struct File {
        const char* what;
        std::string bytes;
    };
    const File files[] = {
        {"a Spanish story (\xC3\xB1" "and\xC3\xBA in code page 437)", "EL \xA4" "AND\xA3 CORRE\r"},
        {"every byte value", every_byte()},
        {"a text file with CR LF and an end mark", "ONE\r\nTWO\r\n\x1A"},
    };
    struct Way {
        const char* what;
        const char* script;
    };
    const Way ways[] = {
        {"Esc, then QUIT", "key Esc\nkey Up Up Enter\n"},
        {"arrows and F3, then Esc", "key Right Down F3 Left\nkey Esc\nkey Up Up Enter\n"},
        {"the close", "close\n"},
        {"the end of the run", ""},
    };
    for (const File& f : files) {
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(f.what) + ", " + w.what);
            TempDir dir;
            dir.write("CAT.KBO", f.bytes);
            const Identity before = identity_of(dir.file("CAT.KBO"));
            const testing::KiboRun run = run_kibo(OPEN_CAT + w.script, dir);
            EXPECT_EQ(0, run.exit_code) << run.errors;
            EXPECT_EQ(f.bytes, dir.read("CAT.KBO"));
            const Identity after = identity_of(dir.file("CAT.KBO"));
            EXPECT_EQ(before.node, after.node) << "the same file, not one put in its place";
            EXPECT_EQ(before.modified.tv_sec, after.modified.tv_sec);
            EXPECT_EQ(before.modified.tv_nsec, after.modified.tv_nsec) << "never written";
            EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, dir.names());
        }
    }
}

// A story the child changed is saved as before, by the build's own rules.
TEST(UnchangedStory, AChangedOneIsSaved) {
    TempDir dir;
    dir.write("CAT.KBO", "ONE\r\nTWO");
    const testing::KiboRun run = run_kibo(OPEN_CAT + "type A\nkey Esc\nkey Up Up Enter\n", dir);
    EXPECT_EQ(0, run.exit_code) << run.errors;
    EXPECT_EQ("AONE\rTWO", dir.read("CAT.KBO"));
}

}  // namespace
}  // namespace kibo
