// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen and the help pages in the whole program, on the headless
// host: the tune as the speaker plays it, the way from the title to the menu,
// HELP from the menu, and the window closed while the tune plays.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "state/language.h"
#include "support/run_kibo.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

using testing::KiboRun;
using testing::TempDir;

struct Change {
    long tick;
    long hz;  // 0: off
};

std::vector<Change> sound_changes(const std::string& output) {
    std::vector<Change> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        Change c{};
        std::string hz;
        if (words >> c.tick >> hz && (hz == "off" || std::isdigit(uint8_t(hz[0])))) {
            c.hz = hz == "off" ? 0 : std::stol(hz);
            out.push_back(c);
        }
    }
    return out;
}

// The title tune written out: pitch names and lengths in ticks.
struct Note {
    const char* pitch;
    int ticks;
};
const Note TUNE[44] = {
    {"G4", 10}, {"G4", 10}, {"D5", 10}, {"D5", 10}, {"E5", 10}, {"E5", 10}, {"D5", 22},
    {"C5", 10}, {"C5", 10}, {"B4", 10}, {"B4", 10}, {"A4", 4},  {"A4", 4},  {"A4", 4},  {"A4", 4}, {"G4", 22},
    {"D5", 10}, {"D5", 10}, {"C5", 10}, {"C5", 10}, {"B4", 10}, {"B4", 10}, {"A4", 22},
    {"D5", 10}, {"D5", 10}, {"C5", 10}, {"C5", 10}, {"B4", 10}, {"B4", 10}, {"A4", 22},
    {"G4", 10}, {"G4", 10}, {"D5", 10}, {"D5", 10}, {"E5", 10}, {"E5", 10}, {"D5", 22},
    {"C5", 10}, {"C5", 10}, {"B4", 10}, {"B4", 10}, {"A4", 10}, {"A4", 10}, {"G4", 22},
};

long hz_of(const std::string& pitch) {
    const std::pair<const char*, double> DIVISORS[] = {{"G4", 3044}, {"A4", 2712}, {"B4", 2416},
                                                       {"C5", 2280}, {"D5", 2032}, {"E5", 1810}};
    for (const auto& [name, divisor] : DIVISORS)
        if (pitch == name) return std::lround(1'193'182 / divisor);
    return -1;
}

void expect_two_cycles(const std::vector<Change>& changes) {
    ASSERT_GE(changes.size(), 176u);
    long tick = 0;
    for (int cycle = 0; cycle < 2; ++cycle) {
        const long cycle_start = tick;
        for (int n = 0; n < 44; ++n) {
            SCOPED_TRACE(::testing::Message() << "cycle " << cycle + 1 << ", note " << n + 1);
            const Change& on = changes[size_t(cycle * 88 + n * 2)];
            const Change& off = changes[size_t(cycle * 88 + n * 2 + 1)];
            EXPECT_EQ(tick, on.tick);
            EXPECT_EQ(hz_of(TUNE[n].pitch), on.hz);
            EXPECT_EQ(tick + TUNE[n].ticks, off.tick);
            EXPECT_EQ(0, off.hz);
            tick = off.tick + 2;
        }
        EXPECT_EQ(576, tick - cycle_start);
        tick += 48;
    }
}

// The main menu with its marker on HELP, as on the first start: the marker
// covers the label's dash and the cells either side.
bool help_marked(const testing::ScreenText& menu) {
    const PString label = TEXTS.menu.msg_help_choice.text;
    const std::string word(label + 3, label + 1 + label[0]);
    return menu.at(10, 5, 3 + int(word.size())) == "???" + word;
}

// Two cycles of the tune: each note at its pitch for its length, 2 ticks of
// silence after it, 576 ticks a cycle, then 48 ticks of pause before the next;
// also when midnight comes in a note (5 ticks after the start) or in the
// pause (600 ticks after), when the tick count starts again from 0.
TEST(TitleProgram, TheTunePlaysItsNotesAndGapsInTimeCycleAfterCycle) {
    for (const char* start : {"", "--start-ticks 1573035", "--start-ticks 1572440"}) {
        SCOPED_TRACE(start);
        TempDir dir;
        const KiboRun run = testing::run_kibo_at_title("wait 1200\nsounds\nkey Space\n", dir, start);
        EXPECT_EQ(0, run.exit_code) << run.output;
        expect_two_cycles(sound_changes(run.output));
    }
}

// The first look at the title shows A underlined at row 1, column 4; after
// the pause the 26 letters are wiped and A stands there alone again.
TEST(TitleProgram, TheSecondCycleStartsAgainWithAAtRowOneColumnFour) {
    TempDir dir;
    const KiboRun run = testing::run_kibo_at_title("wait 610\nscreen\nwait 20\nscreen\nkey Space\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    const auto& pause = run.screens[0];
    EXPECT_EQ("    A    B    C    D    E    F    G     ", pause.rows[1]);
    EXPECT_EQ("    T    U    V    W    X    Y    Z     ", pause.rows[22]);
    const auto& again = run.screens[1];
    EXPECT_EQ("    A                                   ", again.rows[1]);
    EXPECT_EQ("                                        ", again.rows[22]);
}

// Any key ends the title: Enter there does not choose HELP on the menu,
// held or not, and the menu appears only once it is let go.
TEST(TitleProgram, TheKeyThatEndsTheTitleDoesNothingOnTheMenu) {
    TempDir dir;
    KiboRun run = testing::run_kibo_at_title("wait 30\nkey Enter\nwait 5\nscreen\n", dir);
    ASSERT_EQ(1u, run.screens.size()) << run.output;
    EXPECT_TRUE(help_marked(run.screens[0])) << run.output;

    run = testing::run_kibo_at_title("press Enter\nwait 30\nscreen\nrelease Enter\nwait 5\nscreen\n", dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    for (const std::string& row : run.screens[0].rows)
        EXPECT_EQ(std::string(40, ' '), row) << "the title is gone and the menu waits for the release";
    EXPECT_TRUE(help_marked(run.screens[1])) << run.output;
}

// A key in the silence after the first note is seen as the next note starts:
// that note stops in the tick it started.
TEST(TitleProgram, AKeyInTheGapStopsTheNextNoteInTheTickItStarts) {
    TempDir dir;
    const KiboRun run = testing::run_kibo_at_title("wait 11\nkey Down\nwait 5\nsounds\n", dir);
    EXPECT_EQ("0 392\n10 off\n12 392\n12 off\n", run.output);
}

// Closing the window in the middle of a note ends the program with the
// speaker off.
TEST(TitleProgram, ClosingTheWindowDuringANoteTurnsTheSpeakerOff) {
    TempDir dir;
    const KiboRun run = testing::run_kibo_at_title("wait 5\nclose\nsounds\n", dir);
    EXPECT_EQ(0, run.exit_code) << run.output;
    const std::vector<Change> changes = sound_changes(run.output);
    ASSERT_EQ(2u, changes.size()) << run.output;
    EXPECT_EQ(0, changes[0].tick);
    EXPECT_EQ(0, changes[1].hz);
    EXPECT_LE(changes[1].tick, 6);
}

TEST(HelpProgram, HelpOnTheMenuShowsThePagesAndComesBackToTheMenu) {
    TempDir dir;
    const KiboRun run = testing::run_kibo("key Enter\nscreen\nkey F1 Down\nscreen\nkey Esc\nscreen\n", dir);
    ASSERT_EQ(3u, run.screens.size()) << run.output;
    // A text of each page where the page puts it.
    const PlacedText& first = TEXTS.help.pages[0].texts[1];
    const PlacedText& third = TEXTS.help.pages[2].texts[3];
    EXPECT_TRUE(testing::shows(run.screens[0], first.text, first.at)) << run.output;
    EXPECT_TRUE(testing::shows(run.screens[1], third.text, third.at)) << run.output;
    EXPECT_TRUE(help_marked(run.screens[2])) << "no title yet: HELP again\n" << run.output;
}

}  // namespace
}  // namespace kibo
