// SPDX-License-Identifier: GPL-3.0-or-later
// A created file never replaces one that changed on the host since the
// program read it, nor one that came since the program found none: close
// reports 20h and the file on the host stays as it is. The program's own
// saves, reads and deletes keep what it knows up to date.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "pc/dos_fixture.h"

namespace pc::dos::testing {
namespace {

using DosKnownFiles = DosTest;

// Puts `text` in the file as a copy does: cut to nothing, then written.
void copy_over(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST_F(DosKnownFiles, ASaveNeverReplacesAFileChangedSinceItWasRead) {
    struct Case {
        const char* what;
        void (*change)(const std::string& dir);
        std::string on_disk;
    };
    const Case cases[] = {
        {"another program saved it (a new file under the name)",
         [](const std::string& folder) {
             copy_over(folder + "/OTHER", "THEIRS");
             ASSERT_EQ(0, std::rename((folder + "/OTHER").c_str(), (folder + "/CAT.KBO").c_str()));
         },
         "THEIRS"},
        {"a writer without a lock wrote in place, as long as before",
         [](const std::string& folder) {
             const int fd = open((folder + "/CAT.KBO").c_str(), O_WRONLY);
             ASSERT_EQ(3, pwrite(fd, "NEW", 3, 0));
             close(fd);
         },
         "NEW TALE"},
        {"a copy was put over it, longer",
         [](const std::string& folder) { copy_over(folder + "/CAT.KBO", "OLD TALE, AND MORE"); },
         "OLD TALE, AND MORE"},
        // As long as before: a file system may give the new file the old
        // one's node, so only its bytes can tell it apart. (Made again with
        // the very same bytes it would be the version seen, and replacing it
        // would lose nothing.)
        {"it was deleted and made again, as long as before",
         [](const std::string& folder) {
             ASSERT_EQ(0, unlink((folder + "/CAT.KBO").c_str()));
             copy_over(folder + "/CAT.KBO", "OLD TAIL");
         },
         "OLD TAIL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("CAT.KBO", "OLD TALE");
        ASSERT_EQ("OLD TALE", load("CAT.KBO"));
        c.change(dir);
        const DosResult saved = save("CAT.KBO", "MY TALE");
        EXPECT_TRUE(saved.carry);
        EXPECT_EQ(ERROR_SHARING_VIOLATION, saved.ax);
        EXPECT_EQ(c.on_disk, content("CAT.KBO"));
        EXPECT_EQ((std::vector<std::string>{"CAT.KBO"}), host_entries()) << "no temporary file left";
    }
}

TEST_F(DosKnownFiles, AFileThatCameSinceNoneWasFoundIsNotReplaced) {
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, open_file(m, "NEW.KBO", 0).ax);
    put("NEW.KBO", "SOMEONE ELSE'S");
    EXPECT_EQ(ERROR_SHARING_VIOLATION, save("NEW.KBO", "MINE").ax);
    EXPECT_EQ("SOMEONE ELSE'S", content("NEW.KBO"));

    // The same after the program deleted its own file.
    put("OLD.KBO", "X");
    ASSERT_TRUE(delete_file(m, "OLD.KBO").ok());
    put("OLD.KBO", "BACK AGAIN");
    EXPECT_EQ(ERROR_SHARING_VIOLATION, save("OLD.KBO", "MINE").ax);
    EXPECT_EQ("BACK AGAIN", content("OLD.KBO"));
}

// What the program itself did is what it knows: its own save, reading the
// file again, a file that went away (nothing is replaced then), a file it
// never read (nothing is known of it).
TEST_F(DosKnownFiles, TheProgramsOwnSavesAndReadsKeepWhatItKnows) {
    put("CAT.KBO", "OLD TALE");
    ASSERT_EQ("OLD TALE", load("CAT.KBO"));
    ASSERT_TRUE(save("CAT.KBO", "FIRST").ok());
    ASSERT_TRUE(save("CAT.KBO", "SECOND").ok()) << "after its own save it knows the new file";
    put("CAT.KBO", "THEIRS");
    EXPECT_EQ(ERROR_SHARING_VIOLATION, save("CAT.KBO", "THIRD").ax);
    EXPECT_EQ("THEIRS", load("CAT.KBO"));
    ASSERT_TRUE(save("CAT.KBO", "FOURTH").ok()) << "read again, the new version is known";
    EXPECT_EQ("FOURTH", content("CAT.KBO"));

    ASSERT_EQ(0, unlink(path("CAT.KBO").c_str()));
    ASSERT_TRUE(save("CAT.KBO", "FIFTH").ok()) << "gone meanwhile: nothing is replaced";
    EXPECT_EQ("FIFTH", content("CAT.KBO"));

    put("DOG.KBO", "NEVER READ");
    ASSERT_TRUE(save("DOG.KBO", "WOOF").ok());
    EXPECT_EQ("WOOF", content("DOG.KBO"));
}

// Read only in part, the file's rest is unknown: it is not replaced.
TEST_F(DosKnownFiles, AFileReadOnlyInPartIsNotReplaced) {
    put("BIG.KBO", std::string(300, 'b'));
    const DosResult opened = open_file(m, "BIG.KBO", 0);
    ASSERT_TRUE(opened.ok());
    uint8_t block[128];
    ASSERT_EQ(128, read_file(m, opened.ax, block, sizeof block).ax);
    ASSERT_TRUE(close_file(m, opened.ax).ok());
    EXPECT_EQ(ERROR_SHARING_VIOLATION, save("BIG.KBO", "SMALL").ax);
    EXPECT_EQ(std::string(300, 'b'), content("BIG.KBO"));
}

}  // namespace
}  // namespace pc::dos::testing
