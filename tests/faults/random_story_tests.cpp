// SPDX-License-Identifier: GPL-3.0-or-later
// Story files of random bytes, from elsewhere, through the whole program:
// opened with NEW on their title, edited in BIG letters, switched to LITTLE,
// edited again and left with Esc. Whatever control codes and high bytes the
// reader keeps reach the layout and the screen; the saved file is the two
// letters typed and every byte the reader kept, in order. A file that is too
// big shows the too-big screen and is left as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "faults/faults_fixture.h"
#include "fuzz/story_reader_target.h"
#include "state/language.h"

namespace kibo::faults {
namespace {

std::string random_bytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = char(byte(random));
    return bytes;
}

std::string kept_bytes(const std::string& file) {
    const auto kept = fuzz::plain_reading(TEXTS.rules.reading_rules, reinterpret_cast<const uint8_t*>(file.data()),
                                          file.size());
    return std::string(kept.begin(), kept.end());
}

TEST(RandomStories, EditedInBothSizesTheyKeepEveryByteTheReaderKept) {
    // Around the reader's blocks of 128 bytes, and a few pages of text.
    for (size_t size : {1u, 127u, 128u, 129u, 1000u, 12000u}) {
        SCOPED_TRACE(size);
        TempDir dir, state;
        const std::string file = random_bytes(size, uint32_t(size));
        dir.write("CAT.KBO", file);
        ProgramRun program(dir.path(), state.path());
        program.open_story("cat").type("Z").look();
        // F3 shows the story from its start, the cursor on its first code.
        program.key(pc::scan::F3).type("Y").look().key(SCAN_ESC).look().quit();

        EXPECT_EQ(0, program.run()) << program.errors();
        ASSERT_EQ(3u, program.screens().size());
        EXPECT_EQ("PAGE  1", program.screens()[0][24].substr(0, 7)) << "the BIG editor";
        EXPECT_EQ("PAGE  1", program.screens()[1][24].substr(0, 7)) << "the LITTLE editor";
        EXPECT_TRUE(shows(program.screens()[2], "MENU"));
        EXPECT_EQ("YZ" + kept_bytes(file), dir.read("CAT.KBO"));
        EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, dir.names());
    }
}

TEST(RandomStories, OneTooBigForMemoryIsLeftAsItWas) {
    for (size_t size : {28671u, 28672u}) {
        SCOPED_TRACE(size);
        TempDir dir, state;
        const std::string file = random_bytes(size, 7);
        dir.write("CAT.KBO", file);
        ProgramRun program(dir.path(), state.path());
        program.open_story("cat").look().key(SCAN_SPACE).look().quit();

        EXPECT_EQ(0, program.run());
        ASSERT_EQ(2u, program.screens().size());
        EXPECT_TRUE(shows(program.screens()[0], "STORY IS TOO BIG FOR MEMORY"));
        EXPECT_TRUE(shows(program.screens()[1], "MENU"));
        EXPECT_NE(std::string::npos, program.errors().find("CAT.KBO: the story is too big for memory"))
            << program.errors();
        EXPECT_EQ(file, dir.read("CAT.KBO"));
    }
}

}  // namespace
}  // namespace kibo::faults
