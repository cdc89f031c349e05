// SPDX-License-Identifier: GPL-3.0-or-later
// The story folder changes under the running program while the editor is
// open: its disk goes read-only, or the folder is removed. The save fails
// with the child's message and the reason on standard error, the old story
// stays whole, and the story is kept: saved once the folder can take it
// again, or copied to the recovery folder when the child leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "faults/faults_fixture.h"

namespace kibo::faults {
namespace {

const std::string NOT_SAVED = "STORY NOT SAVED - PRESS ANY KEY";

TEST(FolderWhileRunning, ADiskGoneReadOnlyRefusesTheSaveUntilItIsWritableAgain) {
    SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no small disk: " << disk.why_not();
    TempDir state;
    disk.write("CAT.KBO", "OLD TALE");
    ProgramRun program(disk.path(), state.path());
    program.open_story("cat").type("NEW ");
    program.then([&] { ASSERT_TRUE(disk.set_read_only(true)); });
    program.key(SCAN_ESC).look();
    // Any key but Esc goes back to the story; once the disk takes writes
    // again, Esc saves it.
    program.key(pc::scan::RIGHT, true).look();
    program.then([&] { ASSERT_TRUE(disk.set_read_only(false)); });
    program.key(SCAN_ESC).look().quit();

    EXPECT_EQ(0, program.run());
    ASSERT_EQ(3u, program.screens().size());
    EXPECT_NE(std::string::npos, program.screens()[0][24].find(NOT_SAVED)) << program.screens()[0][24];
    EXPECT_EQ("N E W   O L D ", program.screens()[1][0].substr(0, 14)) << "the story is still there";
    EXPECT_TRUE(shows(program.screens()[2], "MENU"));
    const std::string& errors = program.errors();
    EXPECT_NE(std::string::npos, errors.find("not saved")) << errors;
    EXPECT_NE(std::string::npos, errors.find("CAT.KBO")) << errors;
    EXPECT_NE(std::string::npos, errors.find("read-only")) << errors;
    EXPECT_EQ("NEW OLD TALE", disk.read("CAT.KBO"));
    EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, disk.names());
    EXPECT_TRUE(testing::recovered_copies(state.path()).empty());
}

// The folder removed with everything in it: nothing can be saved there any
// more. The second Esc leaves with a copy; LIBRARY then has no titles, and
// standard error says why.
TEST(FolderWhileRunning, AFolderRemovedKeepsTheStoryInTheRecoveryFolder) {
    TempDir parent;
    const std::string folder = parent.file("stories");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    std::ofstream(folder + "/CAT.KBO") << "MEOW";
    TempDir state;
    ProgramRun program(folder, state.path());
    program.open_story("owl").type("HOOT HOOT");
    program.then([&] { ASSERT_EQ(2u, std::filesystem::remove_all(folder)) << "the folder and one story"; });
    program.key(SCAN_ESC).look().key(SCAN_ESC).look();
    program.key(pc::scan::DOWN, true).key(SCAN_ENTER).look();  // LIBRARY
    program.key(SCAN_SPACE).quit();

    EXPECT_EQ(0, program.run());
    ASSERT_EQ(3u, program.screens().size());
    EXPECT_NE(std::string::npos, program.screens()[0][24].find(NOT_SAVED));
    EXPECT_TRUE(shows(program.screens()[1], "MENU"));
    EXPECT_TRUE(shows(program.screens()[2], "NO TITLES SAVED"));
    const std::string& errors = program.errors();
    EXPECT_NE(std::string::npos, errors.find("OWL.KBO")) << errors;
    EXPECT_NE(std::string::npos, errors.find("the story folder is not there")) << errors;
    const auto copies = testing::recovered_copies(state.path());
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ("HOOT HOOT", copies[0].content);
    EXPECT_NE(std::string::npos, errors.find(copies[0].name)) << errors;
    EXPECT_NE(std::string::npos, errors.find("story folder cannot be read")) << "LIBRARY's reason: " << errors;
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace kibo::faults
