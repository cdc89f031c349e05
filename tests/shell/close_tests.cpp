// Closing the window: the open story is kept, and the program ends with 0.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/run_kibo.h"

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

TEST(Close, ClosingOnAReadOnlyStoryLeavesItWhole) {
    TempDir dir;
    dir.write("FOX.KBO", "OLD TALE");
    ASSERT_EQ(0, chmod(dir.file("FOX.KBO").c_str(), 0444));
    const auto run = run_kibo(NEW_FOX + "type NEW WORDS\n", dir, "2>'" + dir.file("stderr.txt") + "'");
    EXPECT_EQ(0, run.exit_code) << run.output;
    EXPECT_EQ("OLD TALE", dir.read("FOX.KBO"));
    const std::string reason = dir.read("stderr.txt");
    const std::string program = std::filesystem::path(testing::test_program()).filename();
    EXPECT_EQ(0u, reason.find(program + ": ")) << "the build's own name: " << reason;
    EXPECT_NE(std::string::npos, reason.find("not saved")) << reason;
    EXPECT_NE(std::string::npos, reason.find("FOX.KBO")) << reason;
}

}  // namespace
}  // namespace kibo
