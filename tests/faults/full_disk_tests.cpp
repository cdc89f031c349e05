// SPDX-License-Identifier: GPL-3.0-or-later
// A save on a disk with no free block left (a real tmpfs, filled to the
// last block): the child sees the not-saved message, standard error says
// why, the old story stays whole, no temporary file is left, and leaving
// keeps the story in the recovery folder, or says that it could not.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "faults/faults_fixture.h"

namespace kibo::faults {
namespace {

const std::string OLD_STORY = "THE OLD STORY STAYS";
const std::string TYPED(300, 'w');

struct Case {
    const char* name;
    bool copies_on_the_full_disk;  // the recovery folder on the same disk, as on a full home partition
};

TEST(FullDisk, ASaveThatFindsNoRoomKeepsTheOldStoryAndTheNewOneIsCopiedOrReported) {
    for (const Case& c : {Case{"copies elsewhere", false}, Case{"copies on the full disk too", true}}) {
        SCOPED_TRACE(c.name);
        SmallDisk disk(64 * 1024);
        if (!disk.mounted()) GTEST_SKIP() << "no small disk: " << disk.why_not();
        testing::StateHome state;
        std::string state_home = state.path();
        if (c.copies_on_the_full_disk) {
            state_home = disk.file("state");
            ASSERT_EQ(0, mkdir(state_home.c_str(), 0700));
            setenv("XDG_STATE_HOME", state_home.c_str(), 1);  // put back by `state`
        }
        disk.write("DOG.KBO", OLD_STORY);
        ASSERT_TRUE(disk.fill());

        const std::string script = "key Down Enter\nkey Enter\ntype dog\nkey Enter\ntype " + TYPED +
                                   "\nkey Esc\nscreen\nkey Esc\nscreen\nkey Up Up Enter\n";
        const testing::KiboRun run = testing::run_kibo(script, disk);
        const std::string& errors = run.errors;
        ASSERT_EQ(2u, run.screens.size()) << run.output << errors;
        EXPECT_NE(std::string::npos, run.screens[0].rows[24].find("STORY NOT SAVED")) << run.screens[0].rows[24];
        EXPECT_EQ("MENU", run.screens[1].at(4, 19, 4)) << "the second Esc leaves";
        EXPECT_NE(std::string::npos, errors.find("DOG.KBO: the file could not be completed")) << errors;
        EXPECT_NE(std::string::npos, errors.find("the disk may be full")) << errors;
        EXPECT_EQ(OLD_STORY, disk.read("DOG.KBO"));

        const auto copies = testing::recovered_copies(state_home);
        if (c.copies_on_the_full_disk) {
            EXPECT_EQ(3, run.exit_code) << "a story neither saved nor copied";
            EXPECT_NE(std::string::npos, errors.find("no copy could be kept")) << errors;
            EXPECT_TRUE(copies.empty()) << "no half copy either";
            EXPECT_EQ((std::vector<std::string>{"DOG.KBO", "FILLER.BIN", "state"}), disk.names());
        } else {
            EXPECT_EQ(0, run.exit_code);
            ASSERT_EQ(1u, copies.size());
            EXPECT_EQ(TYPED + OLD_STORY, copies[0].content);
            EXPECT_NE(std::string::npos, errors.find(copies[0].name)) << errors;
            EXPECT_EQ((std::vector<std::string>{"DOG.KBO", "FILLER.BIN"}), disk.names())
                << "no temporary file left";
        }
    }
}

}  // namespace
}  // namespace kibo::faults
