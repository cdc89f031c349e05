// SPDX-License-Identifier: GPL-3.0-or-later
// Two writers on one story: while the child writes, the story's file is
// saved by another Kibo (a new file renamed over it), written over in place
// by a program that takes no lock, or made where there was none. The save
// never replaces that version: the child sees the story is not saved,
// leaving keeps the child's version in the recovery folder, and standard
// error names the copy and says why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "faults/faults_fixture.h"

namespace kibo::faults {
namespace {

const std::string NOT_SAVED = "STORY NOT SAVED - PRESS ANY KEY";

void write_over(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(TwoWriters, ASaveNeverReplacesTheOtherWritersVersion) {
    struct Case {
        const char* what;
        const char* first;  // CAT.KBO when the child opens the story (null: none)
        std::function<void(const TempDir&)> other_writer;
        std::string theirs;  // CAT.KBO afterwards
        std::string kept;    // the child's version
    };
    const Case cases[] = {
        {"another Kibo saved it", "OLD TALE",
         [](const TempDir& dir) {
             write_over(dir.file("OTHER"), "THEIR TALE");
             ASSERT_EQ(0, std::rename(dir.file("OTHER").c_str(), dir.file("CAT.KBO").c_str()));
         },
         "THEIR TALE", "MY OLD TALE"},
        {"a writer without a lock wrote in place", "OLD TALE",
         [](const TempDir& dir) {
             const int fd = open(dir.file("CAT.KBO").c_str(), O_WRONLY);
             ASSERT_EQ(3, pwrite(fd, "BAD", 3, 0));
             close(fd);
         },
         "BAD TALE", "MY OLD TALE"},
        {"the story was made in another window meanwhile", nullptr,
         [](const TempDir& dir) { write_over(dir.file("CAT.KBO"), "FROM THE OTHER WINDOW"); },
         "FROM THE OTHER WINDOW", "MY "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir, state;
        if (c.first) dir.write("CAT.KBO", c.first);
        ProgramRun program(dir.path(), state.path());
        program.open_story("cat").type("MY ");
        program.then([&] { c.other_writer(dir); });
        program.key(SCAN_ESC).look().key(SCAN_ESC).look().quit();
        EXPECT_EQ(0, program.run());
        ASSERT_EQ(2u, program.screens().size());
        EXPECT_NE(std::string::npos, program.screens()[0][24].find(NOT_SAVED)) << program.screens()[0][24];
        EXPECT_TRUE(shows(program.screens()[1], "MENU")) << "the second Esc leaves";
        EXPECT_EQ(c.theirs, dir.read("CAT.KBO"));
        EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, dir.names());
        const auto copies = testing::recovered_copies(state.path());
        ASSERT_EQ(1u, copies.size());
        EXPECT_EQ(c.kept, copies[0].content);
        const std::string& errors = program.errors();
        EXPECT_NE(std::string::npos, errors.find("CAT.KBO")) << errors;
        EXPECT_NE(std::string::npos, errors.find("changed since it was opened")) << errors;
        EXPECT_NE(std::string::npos, errors.find(copies[0].name)) << errors;
    }
}

// The close saves as Esc does, and keeps the child's version the same way.
TEST(TwoWriters, TheCloseKeepsTheChildsVersionToo) {
    TempDir dir, state;
    dir.write("CAT.KBO", "OLD TALE");
    ProgramRun program(dir.path(), state.path());
    program.open_story("cat").type("MY ");
    program.then([&] { write_over(dir.file("CAT.KBO"), "A PARENT'S COPY"); });
    program.close();
    EXPECT_EQ(0, program.run());
    EXPECT_EQ("A PARENT'S COPY", dir.read("CAT.KBO"));
    const auto copies = testing::recovered_copies(state.path());
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ("MY OLD TALE", copies[0].content);
}

}  // namespace
}  // namespace kibo::faults
