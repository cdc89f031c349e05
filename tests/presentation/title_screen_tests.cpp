// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen on a virtual clock: its items, the parade and the tune,
// and the ways it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pc/bios/time.h"
#include "pc/keyboard_input.h"
#include "presentation/screens_fixture.h"
#include "presentation/title_screen.h"
#include "state/data_area.h"
#include "state/language.h"
#include "support/screen_texts.h"

namespace kibo::testing {
namespace {

constexpr uint8_t SCAN_SPACE = 0x39, SCAN_ENTER = 0x1C;
constexpr double G4_HZ = 1'193'182.0 / 3044;

// The letters of the parade as the screen shows them: a big letter reads in
// the top-left cell of its block.
struct Place {
    int row, column;
};
const Place PLACES[26] = {
    {1, 4},   {1, 9},   {1, 14},  {1, 19},  {1, 24},  {1, 29},  {1, 34},  {4, 2},   {4, 36},
    {7, 2},   {7, 36},  {10, 2},  {10, 36}, {13, 2},  {13, 36}, {16, 2},  {16, 36}, {19, 2},
    {19, 36}, {22, 4},  {22, 9},  {22, 14}, {22, 19}, {22, 24}, {22, 29}, {22, 34},
};

// The letters the screen shows at the parade's places, a blank where none is.
std::string parade(const Rows& rows) {
    std::string letters;
    for (const Place& p : PLACES) letters += rows[size_t(p.row)][size_t(p.column)];
    return letters;
}

bool bar_under(const SpeakerChange& c, Place p) { return testing::bar_under(c.memory, p.row, p.column); }

class TitleScreen : public ScreensTest {
protected:
    void SetUp() override { start(); }
    // A key pressed and let go at once.
    void tap_at_tick(uint64_t tick, uint8_t scan = SCAN_SPACE) {
        press_at_tick(tick, scan);
        release_at_tick(tick, scan);
    }
    void press_at_tick(uint64_t tick, uint8_t scan) { host.key_at(tick_us(tick), scan, true); }
    void release_at_tick(uint64_t tick, uint8_t scan) { host.key_at(tick_us(tick), scan, false); }
    // What every way out leaves: the screen clear, the DrawPos at the top
    // left, the speaker off, the key taken and let go.
    void expect_ended_cleanly() {
        EXPECT_TRUE(screen_clear());
        EXPECT_EQ((DrawPos{0, 0}), d().screen.draw_pos);
        EXPECT_FALSE(speaker_gate_open());
        ASSERT_FALSE(host.tones.empty());
        EXPECT_EQ(0, host.tones.back().second) << "the speaker was left on";
        EXPECT_TRUE(key_buffer_empty());
        EXPECT_EQ(1, d().keyboard.key_released);
    }
};

// Big letters read back in the first of their two cells.
std::string big_of(PString t) {
    const std::string s = as_big(shown(t));
    return s.substr(0, s.size() - 1);
}

TEST_F(TitleScreen, DrawsTheTitleThePicturesTheCreditAndThePrompt) {
    tap_at_tick(1);
    show_title_screen(d());
    ASSERT_FALSE(changes.empty());
    const Rows& s = changes[0].screen;  // as the first note starts
    const auto& texts = TEXTS.title_screen;
    for (const PlacedText& line : texts.title_lines) {
        const std::string big = big_of(line.text);
        EXPECT_EQ(big, cells(s[line.at.row], line.at.column, 2 * line.text[0] - 1));
    }
    const PlacedText& credit = texts.msg_credit;
    EXPECT_EQ(shown(credit.text), cells(s[credit.at.row], credit.at.column, credit.text[0]));
    EXPECT_EQ("?", cells(s[texts.credit_symbol_at.row], texts.credit_symbol_at.column, 1)) << "the credit's symbol";
    for (const PlacedText& line : texts.prompt_lines)
        EXPECT_EQ(shown(line.text), cells(s[line.at.row], line.at.column, line.text[0]));
    EXPECT_EQ("???", s[4].substr(8, 3)) << "the running child";
    EXPECT_EQ("??", s[13].substr(31, 2)) << "the pencil";
    if (std::string(KIBO_TEST_LANGUAGE) == "en") {
        // The name, and what it is for a child, in 4, 10 and 8 letters.
        EXPECT_EQ("K I B O", s[6].substr(14, 7));
        EXPECT_EQ("W R I T E   Y O U R", s[10].substr(8, 19));
        EXPECT_EQ("S T O R I E S !", s[14].substr(10, 15));
        EXPECT_EQ("? 2026 THE KIBO MAKERS", s[18].substr(6, 22));
        EXPECT_EQ("PRESS ANY KEY TO BEGIN", s[20].substr(9, 22));
    }
    expect_ended_cleanly();
}

// Each letter comes with its note, underlined by the bar, which leaves the
// letter before it; the tune's last notes bring no letters.
TEST_F(TitleScreen, TheLettersMarchRoundTheEdgeWithTheNotesThatAdvance) {
    tap_at_tick(700);
    show_title_screen(d());
    std::vector<const SpeakerChange*> starts;
    for (const SpeakerChange& c : changes)
        if (c.hz > 0) starts.push_back(&c);
    ASSERT_GE(starts.size(), 44u);
    const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    size_t shown = 0;
    for (size_t note = 0; note < 44; ++note) {
        const Rows& s = starts[note]->screen;
        const std::string letters = parade(s);
        const size_t drawn = letters.find_last_not_of(' ') + 1;
        ASSERT_GE(drawn, shown) << "note " << note + 1;
        ASSERT_LE(drawn, shown + 1) << "note " << note + 1;
        shown = drawn;
        EXPECT_EQ(ALPHABET.substr(0, shown), letters.substr(0, shown)) << "note " << note + 1;
        for (size_t i = 0; i < 26; ++i)
            EXPECT_EQ(i + 1 == shown, bar_under(*starts[note], PLACES[i])) << "note " << note + 1 << ", letter " << ALPHABET[i];
    }
    EXPECT_EQ(26u, shown);
    // Notes 22, 25, 27 and 29 and the last fourteen bring no letter.
    EXPECT_EQ(21u, parade(starts[21]->screen).find(' '));
    EXPECT_EQ(26u, parade(starts[30]->screen).find_last_not_of(' ') + 1);
}

TEST_F(TitleScreen, AKeyBeforeTheFirstNoteEndsItDuringThatNoteWithADrawn) {
    pc::keyboard::host_key(m(), SCAN_SPACE, true);
    pc::keyboard::host_key(m(), SCAN_SPACE, false);
    show_title_screen(d());
    ASSERT_EQ(2u, changes.size());
    EXPECT_NEAR(G4_HZ, changes[0].hz, 0.01);
    EXPECT_EQ(0u, changes[1].tick) << "the key ends the note at once";
    EXPECT_EQ("A                         ", parade(changes[1].screen));
    EXPECT_TRUE(bar_under(changes[1], PLACES[0]));
    expect_ended_cleanly();
}

// A key in the silence after a note waits in the buffer until the next test:
// the next note starts as the gap ends, and stops in the same tick.
TEST_F(TitleScreen, AKeyInTheGapAfterANoteEndsItAtTheNextTest) {
    tap_at_tick(11);
    show_title_screen(d());
    ASSERT_EQ(4u, changes.size());
    EXPECT_EQ(10u, changes[1].tick);
    EXPECT_EQ(12u, changes[2].tick);
    EXPECT_EQ(12u, changes[3].tick);
    EXPECT_EQ("AB                        ", parade(changes[3].screen));
    expect_ended_cleanly();
}

// A key that comes between two ticks of a note stops it in that tick.
TEST_F(TitleScreen, AKeyDuringANoteStopsItInTheTickItCameIn) {
    host.key_at(tick_us(5) + tick_us(1) / 2, SCAN_SPACE, true);
    host.key_at(tick_us(6), SCAN_SPACE, false);
    show_title_screen(d());
    ASSERT_EQ(2u, changes.size());
    EXPECT_EQ(5u, changes[1].tick);
    expect_ended_cleanly();
}

TEST_F(TitleScreen, AKeyInThePauseEndsItWithAllTheLettersStillDrawn) {
    keep_screens = false;
    host.at(tick_us(600), [&](pc::Machine& mm) {
        EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ", parade(screen_rows(mm)));
        pc::keyboard::host_key(mm, SCAN_SPACE, true);
        pc::keyboard::host_key(mm, SCAN_SPACE, false);
    });
    show_title_screen(d());
    EXPECT_EQ(88u, changes.size()) << "44 notes, none after the key";
    EXPECT_LE(now_ticks(), 601u) << "the pause runs to 624";
    expect_ended_cleanly();
}

// After the pause the 26 letters are wiped and the next cycle starts as the
// first did: A at row 1, column 4 with the first note, and no bar left under Z.
TEST_F(TitleScreen, AfterTheWipeTheNextCycleStartsAgainWithAAndTheFirstNote) {
    tap_at_tick(700);
    show_title_screen(d());
    ASSERT_GE(changes.size(), 90u);
    const SpeakerChange& again = changes[88];
    EXPECT_EQ(576u + 48u, again.tick);
    EXPECT_NEAR(G4_HZ, again.hz, 0.01);
    EXPECT_EQ("A                         ", parade(again.screen));
    EXPECT_TRUE(bar_under(again, PLACES[0]));
    EXPECT_FALSE(bar_under(again, PLACES[25]));
}

// The menu must not see the key that ended the title: the title returns only
// once it is let go, its repeats thrown away.
TEST_F(TitleScreen, AKeyHeldAsTheTitleEndsIsLetGoBeforeItReturns) {
    press_at_tick(30, SCAN_ENTER);
    release_at_tick(90, SCAN_ENTER);
    show_title_screen(d());
    EXPECT_EQ(90u, now_ticks());
    expect_ended_cleanly();
}

// Midnight sets the tick count back to 0: a note, a gap or the pause that
// spans it lasts as long as any other, so the tune keeps its time.
TEST_F(TitleScreen, NotesAndPausesThatSpanMidnightLastTheirTicks) {
    keep_screens = false;
    tap_at_tick(700);
    show_title_screen(d());
    const std::vector<SpeakerChange> at_eight = changes;
    // Midnight in the first note, in the gap after it, in the pause.
    for (uint32_t before_midnight : {5u, 11u, 600u}) {
        SCOPED_TRACE(before_midnight);
        host = FakeHost{};
        keep_screens = false;
        start(pc::bios::TICKS_PER_DAY - before_midnight);
        tap_at_tick(700);
        show_title_screen(d());
        ASSERT_EQ(at_eight.size(), changes.size());
        for (size_t i = 0; i < at_eight.size(); ++i) {
            EXPECT_EQ(at_eight[i].tick, changes[i].tick) << "change " << i;
            EXPECT_EQ(at_eight[i].hz, changes[i].hz) << "change " << i;
        }
    }
}

}  // namespace
}  // namespace kibo::testing
