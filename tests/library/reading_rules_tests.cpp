// SPDX-License-Identifier: GPL-3.0-or-later
// The reading rules of both builds, as byte strings in and out, fed to the
// filter in blocks of 128 as the loader reads them.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <cstdint>
#include <vector>

#include "state/language.h"
#include "editor/story_buffer.h"
#include "library/reading_rules.h"
#include "library/story_files.h"

namespace kibo {
namespace {

using Bytes = std::vector<uint8_t>;

// What the loader does with a file's bytes: read a block at the write place,
// filter it there, zero the rest of the block. Returns the kept run.
Bytes read_by_rules(ReadingRules rules, const Bytes& file) {
    std::array<uint8_t, STORY_BUFFER_SIZE> buffer{};
    buffer.fill(0xEE);
    ReadFilter filter{rules};
    uint16_t w = 0;
    size_t taken = 0;
    for (;;) {
        const uint16_t r = uint16_t(std::min<size_t>(READ_BLOCK_SIZE, file.size() - taken));
        std::copy_n(file.begin() + long(taken), r, buffer.begin() + w);
        taken += r;
        const uint16_t end = uint16_t(w + r);
        w = filter_block(filter, buffer, w, r);
        EXPECT_LE(w, end) << "the filter wrote past the block it read";
        std::fill(buffer.begin() + w, buffer.begin() + end, uint8_t(0));
        if (r != READ_BLOCK_SIZE) break;
    }
    return Bytes(buffer.begin(), buffer.begin() + w);
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes fill(size_t n, uint8_t c) { return Bytes(n, c); }
Bytes text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

struct Case {
    const char* name;
    Bytes in;
    Bytes english;
    Bytes spanish;
};

// 127 letters put the next byte last in the first block.
const Bytes BLOCK_FILL = fill(127, 'A');

const std::vector<Case> CASES{
    {"plain letters", text("CAT SAT."), text("CAT SAT."), text("CAT SAT.")},
    {"empty file", {}, {}, {}},
    {"DOS text file with CR LF and an end mark", text("ONE\r\nTWO\r\n\x1A"), text("ONE\rTWO\r"),
     text("ONE\rTWO\r")},
    {"1Ah anywhere", {0x1A, 'A', 0x1A, 0x1A, 'B', 0x1A}, text("AB"), text("AB")},
    {"line feeds alone", {0x0A, 'A', 0x0A}, text("A"), text("A")},
    {"bit 7 cleared in English only", {0xC1, 0xE2, 0xFE}, {0x41, 0x62, 0x7E}, {0xC1, 0xE2, 0xFE}},
    // Kept as 0Ah, 1Ah or 00h, they would be dropped at the next load.
    {"bytes that bit 7 would turn into dropped ones", {'A', 0x8A, 0x9A, 0x80, 'B'}, text("AB"),
     {'A', 0x8A, 0x9A, 0x80, 'B'}},
    {"A0h and 8Ah", {'A', 0xA0, 0x8A, 'B'}, text("AB"), {'A', 0xA0, 0x8A, 'B'}},
    {"an accented letter", {0x41, 0xA4, 0x0D}, {0x41, 0x24, 0x0D}, {0x41, 0xA4, 0x0D}},
    {"8Dh with a letter after it", {'A', 0x8D, 'B', 'C'}, text("AC"), {'A', 0x8D, 'B', 'C'}},
    {"8Dh with a line feed after it", {'A', 0x8D, 0x0A, 'B'}, text("AB"), text("AB")},
    {"8Dh 8Dh 0Ah", {'A', 0x8D, 0x8D, 0x0A, 'B'}, text("AB"), {'A', 0x8D, 'B'}},
    {"8Dh, end mark, line feed", {0x8D, 0x1A, 0x0A, 'B'}, text("B"), {0x8D, 'B'}},
    {"8Dh as the file's last byte", {'A', 'B', 0x8D}, text("AB"), {'A', 'B', 0x8D}},
    {"8Dh 0Dh keeps no paragraph end in English", {'A', 0x8D, 0x0D, 'B'}, text("AB"), {'A', 0x8D, 0x0D, 'B'}},
    {"00h and 80h dropped", {'A', 0x00, 'B', 0x80, 'C'}, text("ABC"), {'A', 'B', 0x80, 'C'}},
    {"8Dh last in a block, a letter first in the next", cat({BLOCK_FILL, {0x8D, 'X', 'Y'}}),
     cat({BLOCK_FILL, text("Y")}), cat({BLOCK_FILL, {0x8D, 'X', 'Y'}})},
    {"8Dh last in a block, a line feed first in the next", cat({BLOCK_FILL, {0x8D, 0x0A, 'Y'}}),
     cat({BLOCK_FILL, text("Y")}), cat({BLOCK_FILL, text("Y")})},
    {"8Dh last in a full block at the file's end", cat({BLOCK_FILL, {0x8D}}), BLOCK_FILL,
     cat({BLOCK_FILL, {0x8D}})},
    {"a block of nothing but dropped bytes", cat({fill(128, 0x0A), text("Z")}), text("Z"), text("Z")},
};

class ReadingRulesTable : public ::testing::TestWithParam<Case> {};

TEST_P(ReadingRulesTable, EnglishBuild) {
    const Case& c = GetParam();
    EXPECT_EQ(c.english, read_by_rules(ReadingRules::ENGLISH, c.in));
}

TEST_P(ReadingRulesTable, SpanishBuild) {
    const Case& c = GetParam();
    EXPECT_EQ(c.spanish, read_by_rules(ReadingRules::SPANISH, c.in));
}

INSTANTIATE_TEST_SUITE_P(ByteStrings, ReadingRulesTable, ::testing::ValuesIn(CASES), [](const auto& param_info) {
    std::string name;
    for (const char* p = param_info.param.name; *p; ++p) name += std::isalnum(uint8_t(*p)) ? *p : '_';
    return name;
});

// A story read and saved reads back the same: what the rules keep, they keep
// again. Every pair of bytes, between letters, in both builds.
TEST(ReadingRules, ReadingWhatWasReadGivesItBack) {
    for (ReadingRules rules : {ReadingRules::ENGLISH, ReadingRules::SPANISH}) {
        int faults = 0;
        for (int a = 0; a < 256 && faults < 5; ++a) {
            for (int b = 0; b < 256 && faults < 5; ++b) {
                const Bytes once = read_by_rules(rules, {'Z', uint8_t(a), uint8_t(b), 'Z'});
                const Bytes twice = read_by_rules(rules, once);
                if (once == twice) continue;
                ++faults;
                ADD_FAILURE() << (rules == ReadingRules::ENGLISH ? "English" : "Spanish") << ": Z " << std::hex << a
                              << "h " << b << "h Z changes when read again";
            }
        }
    }
}

TEST(ReadingRules, TheLanguageSetChoosesTheRulesOfItsBuild) {
    const bool spanish = std::string_view(KIBO_TEST_LANGUAGE) == "es";
    EXPECT_EQ(spanish ? ReadingRules::SPANISH : ReadingRules::ENGLISH, TEXTS.rules.reading_rules);
}

}  // namespace
}  // namespace kibo
