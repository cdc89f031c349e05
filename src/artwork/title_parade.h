// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen's letter parade, the same in every build: where the
// letters A to Z stand round the edge of the screen, and the tune they march
// to on the speaker.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "state/types.h"

namespace kibo {

// One note: a new parade letter as it starts (advance not 0), the timer
// divisor of its pitch and its length in clock ticks. An advance of TUNE_END
// ends a tune.
struct TuneNote {
    uint8_t advance;
    uint16_t divisor;
    uint8_t length_ticks;
};
constexpr uint8_t TUNE_END = 0xFF;

// The notes' divisors of the timer's input clock (1,193,182 Hz).
namespace pitch {
constexpr uint16_t G4 = 3044;  // 391.98 Hz
constexpr uint16_t A4 = 2712;  // 439.96 Hz
constexpr uint16_t B4 = 2416;  // 493.87 Hz
constexpr uint16_t C5 = 2280;  // 523.33 Hz
constexpr uint16_t D5 = 2032;  // 587.20 Hz
constexpr uint16_t E5 = 1810;  // 659.22 Hz
}  // namespace pitch

// The top-left cell of each letter, in alphabetical order: along the top from
// the left, then down both sides in turn (H left, I right, J left...), then
// along the bottom from the left.
constexpr std::array<CellPos, 26> PARADE_POSITIONS{{
    {1, 4},  {1, 9},   {1, 14},  {1, 19},  {1, 24},  {1, 29},  {1, 34},              // A-G
    {4, 2},  {4, 36},  {7, 2},   {7, 36},  {10, 2},  {10, 36}, {13, 2},  {13, 36},  // H-O
    {16, 2}, {16, 36}, {19, 2},  {19, 36},                                           // P-S
    {22, 4}, {22, 9},  {22, 14}, {22, 19}, {22, 24}, {22, 29}, {22, 34},             // T-Z
}};

namespace tune_detail {
using namespace pitch;
constexpr TuneNote letter(uint16_t divisor, uint8_t ticks) { return {1, divisor, ticks}; }
constexpr TuneNote plain(uint16_t divisor, uint8_t ticks) { return {0, divisor, ticks}; }
}  // namespace tune_detail

// 44 notes, 26 of them with a letter: 488 ticks of notes in a cycle.
constexpr std::array<TuneNote, 45> TITLE_TUNE = [] {
    using namespace tune_detail;
    return std::array<TuneNote, 45>{{
        // A to G
        letter(G4, 10), letter(G4, 10), letter(D5, 10), letter(D5, 10),
        letter(E5, 10), letter(E5, 10), letter(D5, 22),
        // H to P
        letter(C5, 10), letter(C5, 10), letter(B4, 10), letter(B4, 10),
        letter(A4, 4), letter(A4, 4), letter(A4, 4), letter(A4, 4), letter(G4, 22),
        // Q to V
        letter(D5, 10), letter(D5, 10), letter(C5, 10), letter(C5, 10),
        letter(B4, 10), plain(B4, 10), letter(A4, 22),
        // W to Z
        letter(D5, 10), plain(D5, 10), letter(C5, 10), plain(C5, 10),
        letter(B4, 10), plain(B4, 10), letter(A4, 22),
        // no more letters
        plain(G4, 10), plain(G4, 10), plain(D5, 10), plain(D5, 10),
        plain(E5, 10), plain(E5, 10), plain(D5, 22),
        plain(C5, 10), plain(C5, 10), plain(B4, 10), plain(B4, 10),
        plain(A4, 10), plain(A4, 10), plain(G4, 22),
        {TUNE_END, 0, 0},
    }};
}();

// Every advancing note shows the next letter: there must be one for each place.
constexpr size_t advancing_notes(const std::array<TuneNote, 45>& tune) {
    size_t n = 0;
    for (const TuneNote& note : tune)
        if (note.advance != 0 && note.advance != TUNE_END) ++n;
    return n;
}
static_assert(advancing_notes(TITLE_TUNE) == PARADE_POSITIONS.size());
static_assert(TITLE_TUNE.back().advance == TUNE_END);

}  // namespace kibo
