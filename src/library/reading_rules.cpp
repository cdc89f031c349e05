// SPDX-License-Identifier: GPL-3.0-or-later
// The reading rules of both builds, applied to a story file block by block.
//
// Bytes that would end the story's layout are dropped as well: an empty cell
// (00h) inside the loaded story stops the editor's layout there, and whatever
// followed it would be lost at the next save.
//
// Reading is idempotent: a story read and saved again reads back the same. So
// the English build drops a byte whose bit-7-cleared value is one it drops
// (80h, 8Ah, 9Ah become 00h, 0Ah, 1Ah), rather than keep a code that the next
// load would drop.
#include "library/reading_rules.h"

namespace kibo {
namespace {

constexpr uint8_t SOFT_RETURN = 0x8D;
constexpr uint8_t LINE_FEED = 0x0A;
constexpr uint8_t END_OF_FILE_MARK = 0x1A;
constexpr uint8_t HIGH_BLANK = 0xA0;
constexpr uint8_t HIGH_LINE_FEED = 0x8A;
constexpr uint8_t BIT_7 = 0x80;

// English: decides one byte; returns whether it is kept and sets `code`.
bool keep_english(ReadFilter& f, uint8_t& code) {
    if (f.drop_next) {
        f.drop_next = false;
        return false;
    }
    switch (code) {
    case SOFT_RETURN:
        f.drop_next = true;
        return false;
    case LINE_FEED:
    case HIGH_BLANK:
    case HIGH_LINE_FEED:
    case END_OF_FILE_MARK:
        return false;
    default:
        code = uint8_t(code & ~BIT_7);
        return code != 0 && code != LINE_FEED && code != END_OF_FILE_MARK;
    }
}

}  // namespace

uint16_t filter_block(ReadFilter& f, std::span<uint8_t> buffer, uint16_t w, uint16_t count) {
    const uint16_t end = uint16_t(w + count);
    for (uint16_t r = w; r != end; ++r) {
        uint8_t code = buffer[r];
        if (f.rules == ReadingRules::ENGLISH) {
            if (keep_english(f, code)) buffer[w++] = code;
            continue;
        }
        const bool after_8d = f.kept_8d;
        f.kept_8d = false;
        if (code == LINE_FEED) {
            if (after_8d) --w;  // 8Dh 0Ah: both go
            continue;
        }
        if (code == END_OF_FILE_MARK || code == 0) continue;
        f.kept_8d = code == SOFT_RETURN;
        buffer[w++] = code;
    }
    return w;
}

}  // namespace kibo
