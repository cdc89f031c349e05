// SPDX-License-Identifier: GPL-3.0-or-later
// The story reader's fuzz target run over a few thousand random files, rich
// in the bytes the reading rules care about, so that every test run
// exercises it (the libFuzzer program under tests/fuzz runs it for longer).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "fuzz/story_reader_target.h"
#include "library_fixture.h"

namespace kibo {
namespace {

class ReaderFuzz : public testing::LibraryTest {};

std::vector<uint8_t> random_file(std::mt19937& rng) {
    static constexpr uint8_t RULE_BYTES[] = {0x8D, 0x0A, 0x0D, 0x1A, 0x00, 0x80, 0xA0, 0x8A, 0x9A, 0xC1, 'A', ' '};
    std::uniform_int_distribution<int> kind(0, 99);
    size_t size = 0;
    const int k = kind(rng);
    if (k < 70) {
        size = std::uniform_int_distribution<size_t>(0, 700)(rng);
    } else if (k < 95) {
        // Around a block boundary.
        size = 128 * std::uniform_int_distribution<size_t>(1, 6)(rng) + std::uniform_int_distribution<size_t>(0, 2)(rng) - 1;
    } else {
        size = std::uniform_int_distribution<size_t>(28600, 28700)(rng);
    }
    std::vector<uint8_t> file(size);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> rule_byte(0, int(sizeof RULE_BYTES) - 1);
    for (uint8_t& b : file) b = byte(rng) < 96 ? RULE_BYTES[rule_byte(rng)] : uint8_t(byte(rng));
    return file;
}

TEST_F(ReaderFuzz, RandomFilesLoadByTheRules) {
    std::mt19937 rng(20240607);
    for (int i = 0; i < 3000; ++i) {
        const std::vector<uint8_t> file = random_file(rng);
        const std::string fault = fuzz::check_story_reader(*d, dir.path(), file.data(), file.size());
        ASSERT_EQ("", fault) << "input " << i << " of " << file.size() << " bytes";
    }
}

}  // namespace
}  // namespace kibo
