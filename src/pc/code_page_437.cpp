// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437, the PC's character set, against Unicode: the control codes
// as the display draws them (faces, suits, arrows), then ASCII, then the
// accented letters, box drawing and symbols of the upper half; and what a
// character typed on the host's keyboard becomes.
#include "pc/code_page_437.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace pc {
namespace {

// Code 00h draws as a blank and FFh as a no-break space.
constexpr std::array<uint16_t, 32> LOW = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr uint16_t HOUSE = 0x2302;  // 7Fh

constexpr std::array<uint16_t, 128> HIGH = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80h
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90h
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0h
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0h
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0h
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0h
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0h
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0h
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Characters that look the same as one of the set's and are typed for it.
struct Alias {
    uint16_t codepoint;
    uint8_t code;
};
constexpr Alias ALIASES[] = {
    {0x03B2, 0xE1},  // Greek beta for the sharp s
    {0x03BC, 0xE6},  // Greek mu for the micro sign
    {0x2126, 0xEA},  // ohm sign
    {0x2211, 0xE4},  // n-ary summation
    {0x2208, 0xEE},  // element of
    {0x03D5, 0xED},  // phi symbol
    {0x2205, 0xED},  // empty set
};

// The letters of U+00C0 to U+017F (Latin-1's and Latin Extended-A's) as
// their base letter, for those whose canonical decomposition is a letter of
// ASCII and marks; '-' for the others (AE, eth, thorn, the stroked letters).
constexpr uint32_t MARKED_FIRST = 0x00C0;
constexpr std::string_view MARKED_BASE =
    "AAAAAA-CEEEEIIII-NOOOOO--UUUUY--aaaaaa-ceeeeiiii-nooooo--uuuuy-y"
    "AaAaAaCcCcCcCcDd--EeEeEeEeEeGgGgGgGgHh--IiIiIiIiI---JjKk-LlLlLl-"
    "---NnNnNn---OoOoOo--RrRrRrSsSsSsSsTtTt--UuUuUuUuUuUuWwYyYZzZzZz-";
static_assert(MARKED_BASE.size() == 0x0180 - MARKED_FIRST);

}  // namespace

uint32_t cp437_to_unicode(uint8_t code) {
    if (code < 0x20) return LOW[code];
    if (code < 0x7F) return code;
    if (code == 0x7F) return HOUSE;
    return HIGH[code - 0x80];
}

uint8_t unicode_to_cp437(uint32_t codepoint) {
    // ASCII and its control codes are the set's own lower half.
    if (codepoint < 0x80) return uint8_t(codepoint);
    if (codepoint == HOUSE) return 0x7F;
    for (std::size_t i = 0; i < HIGH.size(); ++i)
        if (HIGH[i] == codepoint) return uint8_t(0x80 + i);
    for (std::size_t i = 1; i < LOW.size(); ++i)
        if (LOW[i] == codepoint) return uint8_t(i);
    for (const Alias& a : ALIASES)
        if (a.codepoint == codepoint) return a.code;
    return 0;
}

uint8_t typed_to_cp437(uint32_t codepoint) {
    if (const uint8_t code = unicode_to_cp437(codepoint); code != 0 || codepoint == 0) return code;
    if (codepoint < MARKED_FIRST || codepoint - MARKED_FIRST >= MARKED_BASE.size()) return 0;
    const char base = MARKED_BASE[codepoint - MARKED_FIRST];
    return base == '-' ? 0 : uint8_t(base);
}

}  // namespace pc
