// The print folder on its own: a print appears whole under its name or not
// at all, with an unnamed file or, where the file system has none, a hidden
// temporary one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "devices/printer/print_folder.h"

namespace devices::printer::testing {
namespace {

namespace fs = std::filesystem;

// Each test runs twice, with the bool passed on as the third argument of PrintFolder::open, so
// both ways of making the file have to meet the same expectations. The directory is made before it
// is opened and is removed with all its contents after each test, so every test starts counting
// from an empty folder.
class Folder : public ::testing::TestWithParam<bool> {
protected:
    fs::path path = fs::temp_directory_path() / ("kibo-folder-" + std::to_string(::getpid()));
    std::string error;
    std::unique_ptr<PrintFolder> folder;

    Folder() {
        fs::create_directories(path);
        folder = PrintFolder::open(path.string(), error, GetParam());
    }
    ~Folder() override { fs::remove_all(path); }
    // Hidden names count too, since a directory_iterator skips only dot and dot-dot; a leftover
    // temporary file therefore raises the number.
    size_t entries() const { return size_t(std::distance(fs::directory_iterator(path), {})); }
};

TEST_P(Folder, APublishedFileHasItsNameAndItsBytes) {
    ASSERT_TRUE(folder) << error;
    auto file = folder->create(error);
    ASSERT_TRUE(file) << error;
    const unsigned char data[] = {'%', 'P', 'D', 'F'};
    ASSERT_TRUE(file->write(data, sizeof data));
    const auto published = folder->publish(*file, 1'750'000'000, error);
    ASSERT_TRUE(published) << error;
    // Destroying the file object first puts whatever its destructor does to the directory under
    // the checks below.
    file.reset();
    EXPECT_EQ((path / print_file_name(1'750'000'000, 1)).string(), *published);
    std::ifstream in(*published, std::ios::binary);
    EXPECT_EQ("%PDF", std::string(std::istreambuf_iterator<char>(in), {}));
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

INSTANTIATE_TEST_SUITE_P(UnnamedOrTemporary, Folder, ::testing::Bool());

TEST(PrintFolder, MustBeAFolder) {
    std::string error;
    EXPECT_FALSE(PrintFolder::open("/nonexistent-folder", error));
    // The message has to name the folder that could not be opened.
    EXPECT_NE(std::string::npos, error.find("/nonexistent-folder"));
}

}  // namespace
}  // namespace devices::printer::testing
