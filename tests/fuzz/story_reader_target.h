// SPDX-License-Identifier: GPL-3.0-or-later
// The story reader as a fuzz target: a file of any bytes, loaded by the
// program as a story, must give exactly what the reading rules say, read as
// one stream with a look at the next byte; the block-by-block filter of
// either build must agree with the same plain reading; and reading what was
// read must give it back. Shared by the libFuzzer
// program and the gtest that runs it over random files.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "editor/story_buffer.h"
#include "library/reading_rules.h"
#include "library/story_files.h"
#include "state/data_area.h"

namespace kibo::fuzz {

// The reading rules written out plainly over the whole file.
inline std::vector<uint8_t> plain_reading(ReadingRules rules, const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        const bool next_is_line_feed = i + 1 < size && data[i + 1] == 0x0A;
        if (rules == ReadingRules::ENGLISH) {
            if (b == 0x8D) {
                ++i;  // and the byte after it
            } else if (const uint8_t low = uint8_t(b & 0x7F);
                       b != 0xA0 && low != 0x0A && low != 0x1A && low != 0) {
                out.push_back(low);
            }
        } else {
            if (b == 0x8D && next_is_line_feed) {
                ++i;
            } else if (b != 0x0A && b != 0x1A && b != 0) {
                out.push_back(b);
            }
        }
    }
    return out;
}

inline std::string block_reading_fault(ReadingRules rules, const uint8_t* data, size_t size) {
    static std::array<uint8_t, STORY_BUFFER_SIZE> buffer;
    ReadFilter filter{rules};
    uint16_t w = 0;
    size_t taken = 0;
    for (size_t blocks = 0; blocks < STORY_BUFFER_SIZE / READ_BLOCK_SIZE; ++blocks) {
        const uint16_t r = uint16_t(std::min<size_t>(READ_BLOCK_SIZE, size - taken));
        std::copy_n(data + taken, r, buffer.begin() + w);
        taken += r;
        const uint16_t end = uint16_t(w + r);
        w = filter_block(filter, buffer, w, r);
        if (w > end) return "the filter wrote past its block";
        if (r != READ_BLOCK_SIZE) break;
    }
    if (taken < size) return "";  // too big: the plain reading of a prefix is not comparable
    const std::vector<uint8_t> expected = plain_reading(rules, data, size);
    if (!std::equal(expected.begin(), expected.end(), buffer.begin(), buffer.begin() + w) || expected.size() != size_t(w))
        return rules == ReadingRules::ENGLISH ? "English blocks differ from the plain reading"
                                              : "Spanish blocks differ from the plain reading";
    if (plain_reading(rules, expected.data(), expected.size()) != expected)
        return "a story read and read again changes";
    return "";
}

// Checks one input; returns what went wrong, or an empty text. `folder` is
// the DOS current directory of `d`'s machine.
inline std::string check_story_reader(DataArea& d, const std::string& folder, const uint8_t* data, size_t size) {
    for (ReadingRules rules : {ReadingRules::ENGLISH, ReadingRules::SPANISH}) {
        const std::string fault = block_reading_fault(rules, data, size);
        if (!fault.empty()) return fault;
    }
    {
        std::ofstream out(folder + "/FUZZ.KBO", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    StoryTitle& title = d.library.current_title;
    title.title_chars = {'F', 'U', 'Z', 'Z'};
    title.title_length = 4;
    const LoadResult result = load_story(d);
    if (size >= STORY_BUFFER_SIZE) return result == LoadResult::TOO_BIG ? "" : "a file too big was loaded";
    if (result != LoadResult::OK) return "a file of a fitting size did not load";
    const std::vector<uint8_t> expected = plain_reading(TEXTS.rules.reading_rules, data, size);
    const auto& buffer = d.story.buffer;
    if (!std::equal(expected.begin(), expected.end(), buffer.begin())) return "the loaded story differs";
    if (!std::all_of(buffer.begin() + long(expected.size()), buffer.end(), [](uint8_t c) { return c == 0; }))
        return "something stands behind the loaded story";
    return "";
}

}  // namespace kibo::fuzz
