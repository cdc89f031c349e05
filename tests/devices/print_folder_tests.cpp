// SPDX-License-Identifier: GPL-3.0-or-later
// The print folder on its own: a print appears whole under its name or not
// at all, with an unnamed file or, where the file system has none, a hidden
// temporary one that a killed print may leave and a later start removes; a
// folder that is not there is made, and one removed while the program runs
// is used again once it is back.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "devices/printer/print_folder.h"

namespace devices::printer::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t WHEN = 1'750'000'000;
const unsigned char PDF_BYTES[] = {'%', 'P', 'D', 'F'};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FolderTest : public ::testing::Test {
protected:
    fs::path work = fs::temp_directory_path() / ("kibo-folder-" + std::to_string(::getpid()));
    fs::path path = work / "prints";
    std::string error;

    FolderTest() { fs::create_directories(path); }
    ~FolderTest() override { fs::remove_all(work); }
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(path), {})); }
    // A print written and named in `folder`; its path, or "".
    std::string print_in(PrintFolder& folder) {
        auto file = folder.create(error);
        if (!file || !file->write(PDF_BYTES, sizeof PDF_BYTES)) return "";
        return folder.publish(*file, WHEN, error).value_or("");
    }
};

class Folder : public FolderTest, public ::testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<PrintFolder> folder = PrintFolder::open(path.string(), error, GetParam());
};

TEST_P(Folder, APublishedFileHasItsNameAndItsBytes) {
    ASSERT_TRUE(folder) << error;
    const std::string published = print_in(*folder);
    EXPECT_EQ((path / print_file_name(WHEN, 1)).string(), published) << error;
    EXPECT_EQ("%PDF", contents(published));
    EXPECT_EQ(1u, entries()) << "no temporary file left";
}

TEST_P(Folder, AFileNotPublishedLeavesNothing) {
    ASSERT_TRUE(folder) << error;
    auto file = folder->create(error);
    ASSERT_TRUE(file) << error;
    // Dropped without publish, so even the byte-less file must vanish by destruction alone.
    file.reset();
    EXPECT_EQ(0u, entries());
    std::string why;
    EXPECT_TRUE(folder->writable(why)) << why;
    EXPECT_EQ(0u, entries()) << "the probe leaves nothing either";
}

// Removed while the program runs, the folder is said to be gone; made again,
// it takes the next print.
TEST_P(Folder, ARemovedFolderIsSaidAndUsedAgainOnceItIsBack) {
    ASSERT_TRUE(folder) << error;
    fs::remove_all(path);
    std::string why;
    EXPECT_FALSE(folder->writable(why));
    EXPECT_EQ("the folder has been removed", why);
    EXPECT_FALSE(folder->create(why));
    EXPECT_EQ("the folder has been removed", why);
    fs::create_directory(path);
    EXPECT_TRUE(folder->writable(why)) << why;
    EXPECT_EQ((path / print_file_name(WHEN, 1)).string(), print_in(*folder)) << error;
    EXPECT_EQ(1u, entries());
}

INSTANTIATE_TEST_SUITE_P(UnnamedOrTemporary, Folder, ::testing::Bool());

// Where there is no O_TMPFILE, a print killed half-way leaves its hidden
// file. The next start removes such files, but never one that a print under
// way (another Kibo's) holds locked, nor anything else.
TEST_F(FolderTest, TemporaryFilesThatNobodyWritesAreRemovedAtTheStart) {
    auto writing = PrintFolder::open(path.string(), error, false);
    ASSERT_TRUE(writing) << error;
    auto under_way = writing->create(error);
    ASSERT_TRUE(under_way) << error;
    ASSERT_EQ(1u, entries());
    const std::string held = fs::directory_iterator(path)->path().filename().string();
    EXPECT_TRUE(is_temporary_print_name(held)) << held;
    const std::string left = ".kibo-print-0123456789abcdef";
    for (const std::string& name : {left, std::string(".kibo-print-notours"), std::string("kibo-print-0123456789abcdef")})
        std::ofstream(path / name) << "x";
    fs::create_directory(path / ".kibo-print-fedcba9876543210");
    auto starting = PrintFolder::open(path.string(), error, false);
    ASSERT_TRUE(starting) << error;
    EXPECT_FALSE(fs::exists(path / left)) << "abandoned";
    EXPECT_TRUE(fs::exists(path / held)) << "locked by the print under way";
    EXPECT_EQ(4u, entries()) << "the file under way, the two other names and the folder stay";
    ASSERT_TRUE(under_way->write(PDF_BYTES, sizeof PDF_BYTES));
    EXPECT_TRUE(writing->publish(*under_way, WHEN, error)) << error;
}

// A folder that is not there is made (with the folders above it), for the
// child alone; what cannot be one is refused with its reason.
TEST_F(FolderTest, AFolderThatIsNotThereIsMadeAndOneThatCannotBeIsNamed) {
    const fs::path made = work / "new" / "prints";
    ASSERT_TRUE(PrintFolder::open(made.string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(fs::perms::owner_all, fs::status(made).permissions());
    std::ofstream(work / "file") << "x";
    fs::create_symlink(work / "nowhere", work / "dangling");
    struct Case {
        fs::path folder;
        std::string reason;
    };
    for (const Case& c : {Case{work / "file", "not a folder"}, Case{work / "file" / "prints", "not a folder"},
                          Case{work / "dangling", "a link that leads nowhere"}}) {
        error.clear();
        EXPECT_FALSE(PrintFolder::open(c.folder.string(), error)) << c.folder;
        EXPECT_NE(std::string::npos, error.find(c.folder.string())) << error;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
    }
    EXPECT_FALSE(fs::exists(work / "nowhere"));
}

}  // namespace
}  // namespace devices::printer::testing
