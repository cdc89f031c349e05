// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window: the open story is kept, and the program ends with 0.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "state/language.h"
#include "support/run_kibo.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

using testing::run_kibo;
using testing::TempDir;

const std::string NEW_FOX = "key Down Enter\nkey Enter\ntype fox\nkey Enter\n";

TEST(Close, ClosingTheWindowInTheEditorSavesTheStory) {
    for (const std::string& end : {std::string(""), std::string("close\n")}) {
        TempDir dir;
        const auto run = run_kibo(NEW_FOX + "type Run fox\nkey Enter\ntype run\n" + end, dir);
        EXPECT_EQ(0, run.exit_code) << run.output;
        EXPECT_EQ("Run fox\rrun", dir.read("FOX.KBO"));
    }
}

// The story that cannot be saved is kept in the recovery folder, and
// standard error names the copy.
TEST(Close, ClosingOnAReadOnlyStoryLeavesItWholeAndKeepsACopy) {
    TempDir dir;
    testing::StateHome state;
    dir.write("FOX.KBO", "OLD TALE");
    ASSERT_EQ(0, chmod(dir.file("FOX.KBO").c_str(), 0444));
    const auto run = run_kibo(NEW_FOX + "type NEW WORDS\n", dir);
    EXPECT_EQ(0, run.exit_code) << run.output;
    EXPECT_EQ("OLD TALE", dir.read("FOX.KBO"));
    const std::string& reason = run.errors;
    const std::string program = std::filesystem::path(testing::test_program()).filename();
    EXPECT_EQ(0u, reason.find(program + ": ")) << "the build's own name: " << reason;
    EXPECT_NE(std::string::npos, reason.find("not saved")) << reason;
    EXPECT_NE(std::string::npos, reason.find("FOX.KBO")) << reason;
    const auto copies = testing::recovered_copies(state.path());
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ("NEW WORDSOLD TALE", copies[0].content);
    EXPECT_NE(std::string::npos, reason.find(state.path() + "/kibo/recovered/" + copies[0].name)) << reason;
}

// A recovery folder that cannot be used (a file in its place) does not lose
// the story: the copy goes to the story folder, under a name that is no
// story's, and standard error says where and why. (With no copy anywhere the
// exit code is 3: tests/faults/full_disk_tests.cpp.)
TEST(Close, ARecoveryFolderThatCannotBeUsedKeepsTheCopyInTheStoryFolder) {
    TempDir dir;
    testing::StateHome state;
    state.write("kibo", "a file where the recovery folder would go");
    dir.write("FOX.KBO", "OLD TALE");
    ASSERT_EQ(0, chmod(dir.file("FOX.KBO").c_str(), 0444));
    for (const std::string& end : {std::string("close\n"), std::string("key Esc\nkey Esc\nkey Up Up Enter\n")}) {
        SCOPED_TRACE(end);
        const auto run = run_kibo(NEW_FOX + "type NEW WORDS\n" + end, dir);
        EXPECT_EQ(0, run.exit_code);
        EXPECT_EQ("OLD TALE", dir.read("FOX.KBO"));
        const std::vector<std::string> names = dir.names();
        ASSERT_EQ(2u, names.size());
        const std::string& copy = names[1] == "FOX.KBO" ? names[0] : names[1];
        EXPECT_EQ(0u, copy.find("FOX-recovered-")) << copy;
        EXPECT_EQ("NEW WORDSOLD TALE", dir.read(copy));
        const std::string& reason = run.errors;
        EXPECT_NE(std::string::npos, reason.find("a copy is kept in " + dir.file(copy))) << reason;
        EXPECT_NE(std::string::npos, reason.find("the recovery folder could not take it: " + state.path() + "/kibo"))
            << reason;
        ASSERT_EQ(0, unlink(dir.file(copy).c_str()));
    }
}

// Esc on a story that cannot be saved shows the message; Esc again leaves
// for the menu, after the copy, and QUIT ends with 0.
TEST(Close, ASecondEscLeavesAStoryThatCannotBeSaved) {
    TempDir dir;
    testing::StateHome state;
    dir.write("FOX.KBO", "OLD TALE");
    ASSERT_EQ(0, chmod(dir.file("FOX.KBO").c_str(), 0444));
    const auto run = run_kibo(NEW_FOX + "type NEW \nkey Esc\nscreen\nkey Esc\nscreen\nkey Up Up Enter\n", dir,
                              "2>/dev/null");
    EXPECT_EQ(0, run.exit_code);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const auto& status = TEXTS.status_line;
    EXPECT_TRUE(testing::shows(run.screens[0], status.msg_not_saved, {24, status.not_saved_column}));
    const PString menu_title = TEXTS.menu.msg_menu.text;
    EXPECT_EQ(testing::shown(menu_title), testing::under(run.screens[1], menu_title, {4, 19})) << "back on the main menu";
    const auto copies = testing::recovered_copies(state.path());
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ("NEW OLD TALE", copies[0].content);
    EXPECT_EQ("OLD TALE", dir.read("FOX.KBO"));
}

}  // namespace
}  // namespace kibo
