// SPDX-License-Identifier: GPL-3.0-or-later
// The default story folder: the documents folder as user-dirs.dirs sets it,
// and Kibo's folder made in it at the first start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "story_folder.h"
#include "support/run_kibo.h"

namespace app {
namespace {

using kibo::testing::TempDir;

// One row of the table: the text of a settings file and the folder it should give when the home is
// /home/ana. A null `documents` means that no folder may come back at all, which is not the same
// as an empty path.
struct UserDirsCase {
    const char* text;
    const char* documents;  // null: the text sets none
};

// The rows fix these rules: the value must be in closed double quotes and start with / or with
// $HOME as a whole word, trailing slashes are dropped, and the last valid line wins. An invalid
// line does not cancel an earlier one, so "/kept" followed by "relative" still gives /kept.
TEST(UserDirs, TheDocumentsLineByTheFilesRules) {
    // Two layers of escapes apply here, C++'s and the file's. In the sixth row the file holds
    // $HOME/a\"b\\c\$d between its quotes, and taking one backslash off each pair gives
    // /home/ana/a"b\c$d.
    const UserDirsCase cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/ana/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Mis documentos/\"\n", "/home/ana/Mis documentos"},
        {"  XDG_DOCUMENTS_DIR = \"/srv/docs//\"", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/ana"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "/home/ana"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\\\\c\\$d\"\n", "/home/ana/a\"b\\c$d"},
        {"XDG_DOCUMENTS_DIR=\"/first\"\nXDG_DOCUMENTS_DIR=\"/second\"\n", "/second"},
        {"XDG_DOCUMENTS_DIR=\"/kept\"\nXDG_DOCUMENTS_DIR=\"relative\"\n", "/kept"},
        {"# XDG_DOCUMENTS_DIR=\"/commented\"\n", nullptr},
        {"XDG_DOCUMENTS_DIR=$HOME/Unquoted\n", nullptr},
        {"XDG_DOCUMENTS_DIR=\"Relative\"\n", nullptr},
        {"XDG_DOCUMENTS_DIR=\"$HOMEDIR/x\"\n", nullptr},
        {"XDG_DOCUMENTS_DIR=\"/unclosed\n", nullptr},
        {"XDG_DOCUMENTS_DIR=\"/ends/with\\", nullptr},
        {"XDG_DOCUMENTS_DIRS=\"/other\"\n", nullptr},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto found = documents_in_user_dirs(c.text, "/home/ana");
        // The null rows need their own branch, since comparing a std::string with a null char
        // pointer is undefined.
        if (c.documents == nullptr) {
            EXPECT_FALSE(found.has_value()) << c.text << " gave " << found.value_or("");
        } else {
            // A missing result becomes "(none)", which no row expects, so it fails as a plain
            // mismatch and the loop goes on to the next row.
            EXPECT_EQ(c.documents, found.value_or("(none)")) << c.text;
        }
    }
    // With no home known, a $HOME line means nothing.
    EXPECT_FALSE(documents_in_user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "").has_value());
}

class StoryFolderTest : public ::testing::Test {
protected:
    TempDir home;
    // The null stands for an unset XDG_CONFIG_HOME, so the settings file is looked for in .config
    // under the test's home.
    UserEnvironment env() const { return UserEnvironment::from_values(home.path().c_str(), nullptr); }
    // Follows links, as stat does. The mask drops the file type bits: a folder's 040700 comes back
    // as 0700.
    mode_t mode_of(const std::string& path) const {
        struct stat info {};
        EXPECT_EQ(0, stat(path.c_str(), &info)) << path;
        return info.st_mode & 07777;
    }
    // Uses EXPECT because gtest's ASSERT macros work only in functions that return void; after a
    // failure the caller still gets whatever is in `folder`.
    std::string made(const UserEnvironment& e) {
        std::string folder, error;
        EXPECT_TRUE(make_default_story_folder(e, kibo::HOST_TEXTS, folder, error)) << error;
        return folder;
    }
    std::string refused(const UserEnvironment& e) {
        std::string folder, error;
        EXPECT_FALSE(make_default_story_folder(e, kibo::HOST_TEXTS, folder, error)) << folder;
        return error;
    }
};

TEST_F(StoryFolderTest, AFreshHomeGetsDocumentsKiboPrivateAndTheNextStartFindsIt) {
    const std::string folder = made(env());
    EXPECT_EQ(home.file("Documents/Kibo"), folder);
    EXPECT_EQ(0700u, mode_of(folder));
    EXPECT_TRUE(std::filesystem::is_directory(home.file("Documents")));
    // The next start finds the same folder, and leaves what is in it alone.
    home.write("Documents/Kibo/CAT.KBO", "A CAT");
    // 0750 differs from the 0700 of a new folder, so a second start that set the mode again would
    // be caught below.
    chmod(folder.c_str(), 0750);
    EXPECT_EQ(folder, made(env()));
    EXPECT_EQ(0750u, mode_of(folder));
    EXPECT_EQ("A CAT", home.read("Documents/Kibo/CAT.KBO"));
}

TEST_F(StoryFolderTest, TheDocumentsFolderOfUserDirsUnderTheConfigHome) {
    std::filesystem::create_directories(home.file("settings"));
    home.write("settings/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Mis documentos\"\n");
    const std::string config_home = home.file("settings");
    const auto e = UserEnvironment::from_values(home.path().c_str(), config_home.c_str());
    EXPECT_EQ(home.file("Mis documentos/Kibo"), made(e));
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    std::filesystem::create_directories(home.file(".config"));
    home.write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // settings/user-dirs.dirs is still there, but env() names no config home, so Papers wins over
    // Mis documentos.
    EXPECT_EQ(home.file("Papers/Kibo"), made(env()));
}

TEST_F(StoryFolderTest, ADocumentsFolderThatIsALinkIsTheUsersOwn) {
    TempDir elsewhere;
    ASSERT_EQ(0, symlink(elsewhere.path().c_str(), home.file("Documents").c_str()));
    // The path keeps the link's name and is not resolved, though the folder itself appears in the
    // link's target.
    EXPECT_EQ(home.file("Documents/Kibo"), made(env()));
    EXPECT_TRUE(std::filesystem::is_directory(elsewhere.file("Kibo")));
}

// The steps share one home and build on each other: each clears the obstacle before it, because
// symlink fails on a name that exists.
TEST_F(StoryFolderTest, WhatCannotBeTheStoryFolderIsToldWithItsReason) {
    std::filesystem::create_directories(home.file("Documents"));
    home.write("Documents/Kibo", "not a folder");
    EXPECT_EQ(home.file("Documents/Kibo") + ": not a folder (move it away, or name another story folder with --dir)",
              refused(env()));
    std::filesystem::remove(home.file("Documents/Kibo"));
    ASSERT_EQ(0, symlink(home.file("gone").c_str(), home.file("Documents/Kibo").c_str()));
    EXPECT_EQ(home.file("Documents/Kibo") + ": a link that leads nowhere (No such file or directory)", refused(env()));
    // The documents folder itself, a link to nowhere: said so (mkdir's
    // "File exists" would send the parent looking for a file).
    std::filesystem::remove(home.file("Documents/Kibo"));
    // This works only once Kibo is gone, as remove refuses a folder that is not empty.
    std::filesystem::remove(home.file("Documents"));
    ASSERT_EQ(0, symlink(home.file("gone").c_str(), home.file("Documents").c_str()));
    EXPECT_EQ(home.file("Documents") + ": a link that leads nowhere (No such file or directory)", refused(env()));
    EXPECT_FALSE(home.exists("gone")) << "nothing is made where the link points";

    EXPECT_EQ("HOME is not set, so there is no documents folder to keep the stories in (name a folder with --dir)",
              refused(UserEnvironment::from_values(nullptr, nullptr)));
    // A relative HOME is treated like an unset one, with the same message.
    EXPECT_EQ("HOME is not set, so there is no documents folder to keep the stories in (name a folder with --dir)",
              refused(UserEnvironment::from_values("relative/home", nullptr)));
    // A home that is not there is not made (HOME=/nonexistent, say).
    const std::string missing = home.file("missing");
    EXPECT_EQ("the home folder " + missing + " is not there (name a story folder with --dir)",
              refused(UserEnvironment::from_values(missing.c_str(), nullptr)));
    EXPECT_FALSE(home.exists("missing"));
}

TEST_F(StoryFolderTest, AUserDirsFileThatCannotBeReadIsNamed) {
    // The last part of the path is made a folder too, so a folder stands where the settings file
    // should be. The start is then refused, with no fallback to Documents.
    std::filesystem::create_directories(home.file(".config/user-dirs.dirs"));
    EXPECT_EQ(home.file(".config/user-dirs.dirs") + ": a folder, not a settings file", refused(env()));
}

}  // namespace
}  // namespace app
