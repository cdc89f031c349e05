// SPDX-License-Identifier: GPL-3.0-or-later
// The reading rules of story files: which bytes of a file become the story's
// characters. Both builds' rules live here; the language set picks one
// (LanguageTexts::rules.reading_rules).
#pragma once

#include <cstdint>
#include <span>

#include "state/language.h"

namespace kibo {

// What the filter carries from one block to the next: the rule for 8Dh looks
// at the byte after it, which may be the first byte of the next block.
struct ReadFilter {
    ReadingRules rules = ReadingRules::ENGLISH;
    // English: the previous byte of the file was an 8Dh, so this one goes too.
    bool drop_next = false;
    // Spanish: the previous byte of the file was an 8Dh, kept for now at the
    // last write place; a 0Ah right after it takes it back.
    bool kept_8d = false;
};

// Filters the `count` bytes that a read left at `buffer[w]` in place: every
// kept byte moves down to the write place, which starts at `w`. Returns the
// write place after the last kept byte. Never writes past `w + count`.
uint16_t filter_block(ReadFilter& filter, std::span<uint8_t> buffer, uint16_t w, uint16_t count);

}  // namespace kibo
