// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the program's print jobs add to the streams the printer
// expects (devices/print_job_streams.h): the ink of the build's own big font,
// and a comparison of streams that reports where they part.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "devices/print_job_streams.h"
#include "state/language.h"
#include "state/screen_state.h"

namespace support::print {

using namespace devices::printer::testing;

// The ink of the build's big font in its stored form (one bit a pixel), not
// the spread form the job reads.
inline bool stored_ink(uint8_t code, int x, int y) {
    const auto& rules = kibo::TEXTS.rules;
    if (code < 0x20 || code - 0x20 >= rules.big_font_glyphs) return false;
    const uint8_t* glyph = rules.stored_big_font + (code - 0x20) * kibo::STORED_GLYPH_BYTES;
    return (glyph[y * 2 + x / 8] & (0x80 >> (x % 8))) != 0;
}

// Two streams compared without printing megabytes: the lengths and the first
// byte that differs, with a few bytes around it in hex.
inline ::testing::AssertionResult same_stream(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const auto hex = [at](const std::string& s) {
        std::string out;
        for (size_t i = at < 8 ? 0 : at - 8; i < s.size() && i < at + 8; ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, "%02X ", unsigned(uint8_t(s[i])));
            out += i == at ? "[" + std::string(byte, 2) + "] " : byte;
        }
        return out;
    };
    return ::testing::AssertionFailure() << "expected " << expected.size() << " bytes, got " << actual.size()
                                         << "; first difference at byte " << at << "\n  expected " << hex(expected)
                                         << "\n  actual   " << hex(actual);
}

}  // namespace support::print
