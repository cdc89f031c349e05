// SPDX-License-Identifier: GPL-3.0-or-later
// The window's speaker: the speaker's changes, made on the host's clock, come
// out of the sound card's buffers with their notes and silences at their
// lengths, whatever the buffers' size and however the two clocks drift.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "host/sdl/speaker.h"
#include "pc/bios/time.h"

namespace host::sdl {
namespace {

constexpr int RATE = 44'100;
constexpr int BUFFER = 512;

struct Change {
    uint64_t at_us;
    double hz;
};

// Plays `changes` as a sound card would take them: a buffer of samples at a
// time, each asked for when the card's clock (which runs `drift` faster than
// the host's) says so, with every change made by then already pushed.
std::vector<int16_t> play(const std::vector<Change>& changes, double drift = 0) {
    ToneTrack track;
    track.start(RATE, BUFFER);
    const uint64_t last = changes.back().at_us;
    std::vector<int16_t> out;
    size_t next = 0;
    for (uint64_t buffer = 0;; ++buffer) {
        const double card_us = double(buffer * BUFFER) * 1e6 / RATE / (1 + drift);
        while (next < changes.size() && double(changes[next].at_us) <= card_us) {
            track.push(changes[next].at_us, changes[next].hz);
            ++next;
        }
        out.resize(out.size() + BUFFER);
        track.render(out.data() + out.size() - BUFFER, BUFFER);
        if (card_us > double(last) + 1e6) return out;
    }
}

// The stretches of sound and of silence, in samples, from the first sound on.
struct Stretch {
    bool sound;
    size_t start, length;
};
std::vector<Stretch> stretches(const std::vector<int16_t>& samples) {
    std::vector<Stretch> out;
    for (size_t i = 0; i < samples.size(); ++i) {
        const bool sound = samples[i] != 0;
        if (out.empty() && !sound) continue;
        if (out.empty() || out.back().sound != sound) out.push_back({sound, i, 0});
        ++out.back().length;
    }
    if (!out.empty() && !out.back().sound) out.pop_back();  // the silence after the end
    return out;
}

double samples_in_ticks(int ticks) { return double(pc::bios::us_in_ticks(uint64_t(ticks))) * RATE / 1e6; }

// The first notes of the title tune, as the program plays them: on at a tick
// boundary, off after the note's ticks, on again 2 ticks later.
std::vector<Change> opening_notes(uint64_t start_us, int notes) {
    const int lengths[] = {10, 10, 10, 10, 10, 10, 22, 10, 10, 10, 10, 4, 4, 4, 4, 22};
    const double hz[] = {392, 392, 587, 587, 659, 659, 587, 523, 523, 494, 494, 440, 440, 440, 440, 392};
    std::vector<Change> out;
    uint64_t tick = 0;
    for (int n = 0; n < notes; ++n) {
        out.push_back({start_us + pc::bios::us_in_ticks(tick), hz[n % 16]});
        tick += uint64_t(lengths[n % 16]);
        out.push_back({start_us + pc::bios::us_in_ticks(tick), 0});
        tick += 2;
    }
    return out;
}

TEST(SpeakerTrack, NotesAndGapsKeepTheirLengthsToTheSample) {
    const auto samples = play(opening_notes(123'457, 16));
    const auto parts = stretches(samples);
    ASSERT_EQ(31u, parts.size());
    const int lengths[] = {10, 10, 10, 10, 10, 10, 22, 10, 10, 10, 10, 4, 4, 4, 4, 22};
    for (size_t n = 0; n < 16; ++n) {
        EXPECT_NEAR(samples_in_ticks(lengths[n]), double(parts[2 * n].length), 1.0) << "note " << n + 1;
        if (n < 15) {
            EXPECT_NEAR(samples_in_ticks(2), double(parts[2 * n + 1].length), 1.0) << "gap " << n + 1;
        }
    }
    // The first note is heard within a buffer or two of being made.
    EXPECT_LE(double(parts[0].start) - 123'457.0 * RATE / 1e6, 2.0 * BUFFER);
}

// A square wave of the note's pitch: half periods of rate / (2 hz) samples.
TEST(SpeakerTrack, ANoteIsASquareWaveOfItsPitch) {
    const double hz = 1'193'182.0 / 3044;
    const auto samples = play({{0, hz}, {500'000, 0}});
    const auto parts = stretches(samples);
    ASSERT_EQ(1u, parts.size());
    std::vector<size_t> flips;
    for (size_t i = parts[0].start + 1; i < parts[0].start + parts[0].length; ++i)
        if ((samples[i] > 0) != (samples[i - 1] > 0)) flips.push_back(i);
    ASSERT_GT(flips.size(), 100u);
    const double half_period = double(flips.back() - flips.front()) / double(flips.size() - 1);
    EXPECT_NEAR(RATE / (2 * hz), half_period, 0.01);
    EXPECT_GT(samples[parts[0].start], 0) << "each tone starts on its high half";
}

// The sound card's clock runs fast or slow against the host's, here by 0.1%
// (ten times a common card's): the tune keeps in step, each change heard
// within a few buffers of being made, by moving a change now and then by
// less than a buffer; most notes and gaps keep their lengths to the sample.
TEST(SpeakerTrack, AClockThatDriftsKeepsTheTuneInStep) {
    const auto changes = opening_notes(0, 48);
    for (double drift : {-0.001, 0.001}) {
        SCOPED_TRACE(drift);
        const auto parts = stretches(play(changes, drift));
        ASSERT_EQ(changes.size() - 1, parts.size());
        size_t moved = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            const double made = double(changes[i].at_us) * RATE / 1e6;
            const double heard = double(parts[i].start) / (1 + drift);
            EXPECT_GE(heard - made, -1.0) << "change " << i << " heard before it was made";
            EXPECT_LE(heard - made, 4.0 * BUFFER) << "change " << i;
            const double wanted = double(changes[i + 1].at_us - changes[i].at_us) * RATE / 1e6;
            const double error = std::abs(double(parts[i].length) - wanted);
            EXPECT_LT(error, double(BUFFER)) << "change " << i;
            if (error > 1.0) ++moved;
        }
        EXPECT_LE(moved * 4, parts.size()) << "changes moved";
    }
}

// The program starts a note and ends it at once (a key came in the gap):
// nothing is heard. A tone far shorter than a buffer is heard at its length.
TEST(SpeakerTrack, AToneLastsExactlyAsLongAsTheSpeakerWasOn) {
    EXPECT_TRUE(stretches(play({{100'000, 392}, {100'000, 0}, {200'000, 0}})).empty());
    const auto parts = stretches(play({{100'000, 392}, {103'000, 0}}));
    ASSERT_EQ(1u, parts.size());
    EXPECT_NEAR(0.003 * RATE, double(parts[0].length), 1.0);
}

TEST(SpeakerTrack, APitchAboveHalfTheSampleRateIsSilent) {
    EXPECT_TRUE(stretches(play({{0, RATE / 2.0 + 1}, {300'000, 0}})).empty());
}

}  // namespace
}  // namespace host::sdl
