// SPDX-License-Identifier: GPL-3.0-or-later
// The editor in the whole program on the headless host: a script of keys, then
// the screens it printed and the story files it left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "state/language.h"
#include "support/screen_texts.h"

namespace kibo::testing {
namespace {

// A BIG text row as the screen reads it: every letter in the first of its two
// columns, so "THE CAT" reads "T H E   C A T".
std::string big(const std::string& text) { return as_big(text); }

// WRITE, NEW and the title CAT: the editor opens on an empty story.
const std::string NEW_CAT = "key Down Enter\nkey Enter\ntype CAT\nkey Enter\n";

TEST(EditorProgram, WriteMoveSwitchColourLeaveAndComeBack) {
    EditorDir dir;
    const KiboRun run = run_kibo(NEW_CAT +
                                    "type THE CAT SAT ON THE MAT AND THE DOG RAN AWAY\n"
                                    "key Enter\ntype END\n"
                                    "screen\n"
                                    "key Up Up Up Left Left\ntype X\n"
                                    "key F3\nscreen\n"
                                    "key F2 F2\ntype !\nscreen\n"
                                    "key Esc\nscreen\n"
                                    "key Enter\nkey Enter\nkey Enter\nscreen\n"
                                    "key Esc\n",
                                dir);
    EXPECT_EQ(0, run.exit_code) << run.output;
    ASSERT_EQ(5u, run.screens.size()) << run.output;

    const ScreenText& typed = run.screens[0];
    EXPECT_EQ(4, typed.mode);
    EXPECT_EQ(big("THE CAT SAT ON THE "), typed.rows[0].substr(0, 38));
    EXPECT_EQ(big("MAT AND THE DOG RAN "), typed.rows[3]);
    EXPECT_EQ(big("END"), typed.rows[9].substr(0, 6));
    EXPECT_EQ(status_row_with_insert_on(1, LetterSize::BIG), typed.rows[24]);

    // Up three times from the end of END reaches the first line; X goes in there.
    // F3 shows the story from its start in forty columns.
    const ScreenText& little = run.screens[1];
    EXPECT_EQ(1, little.mode);
    EXPECT_EQ("TXHE CAT SAT ON THE MAT AND THE DOG RAN ", little.rows[0]);
    EXPECT_EQ("AWAY\u25c4", little.rows[1].substr(0, 7));
    EXPECT_EQ("END", little.rows[2].substr(0, 3));
    EXPECT_EQ(status_row_with_insert_on(1, LetterSize::LITTLE), little.rows[24]);

    // The colours change, the text stays; the cursor was at the start.
    EXPECT_EQ(1, run.screens[2].mode);
    EXPECT_EQ("!TXHE CAT SAT ON THE MAT AND THE DOG RAN", run.screens[2].rows[0]);
    EXPECT_EQ("AWAY\u25c4", run.screens[2].rows[1].substr(0, 7));

    EXPECT_EQ(4, run.screens[3].mode);  // the menu
    EXPECT_EQ("!TXHE CAT SAT ON THE MAT AND THE DOG RAN AWAY\rEND", dir.read("CAT.KBO"));

    // WRITE, OLD, the title: the story opens again, in LITTLE letters.
    const ScreenText& again = run.screens[4];
    EXPECT_EQ(1, again.mode);
    EXPECT_EQ("!TXHE CAT SAT ON THE MAT AND THE DOG RAN", again.rows[0]);
    EXPECT_EQ("AWAY\u25c4", again.rows[1].substr(0, 7));
}

TEST(EditorProgram, ClosingTheWindowInTheEditorKeepsTheStory) {
    EditorDir dir;
    const KiboRun run = run_kibo(NEW_CAT + "type ONCE UPON A TIME\nkey Enter\ntype THE END\nclose\n", dir);
    EXPECT_EQ("ONCE UPON A TIME\rTHE END", dir.read("CAT.KBO")) << run.output;
}

TEST(EditorProgram, StoryTooBigForLittleLettersEndsOnTheTooBigScreenAndKeepsItsFile) {
    // 1000 one-word paragraphs take 21,000 cells in BIG and 41,000 in LITTLE.
    EditorDir dir;
    std::string story;
    for (int i = 0; i < 1000; ++i) story += "A\r";
    dir.write("CAT.KBO", story);
    const KiboRun run = run_kibo(
        "key Down Enter\nkey Enter\ntype CAT\nkey Enter\nscreen\nkey F3\nscreen\n"
        "key Space\nscreen\n",
        dir);
    ASSERT_EQ(3u, run.screens.size()) << run.output;
    EXPECT_EQ(big("A") + "\u2302", run.screens[0].rows[0].substr(0, 5));
    const PlacedText& too_big = TEXTS.messages.msg_too_big;
    EXPECT_EQ(shown(too_big.text), run.screens[1].at(too_big.at.row, too_big.at.column, too_big.text[0]));
    EXPECT_EQ(story, dir.read("CAT.KBO"));
    EXPECT_EQ(4, run.screens[2].mode);
}

// The accented letters and signs of code page 437 up to ADh, and Ctrl+Backspace
// (7Fh), typed through the host's text input: the Spanish build stores them
// as their codes and shows each in both sizes, the English build ignores them.
TEST(EditorProgram, AccentedLettersAndCtrlBackspaceAreTypedInSpanishOnly) {
    const std::string typed = "\u00f1\u00e1\u00e9\u00ed\u00f3\u00fa\u00fc\u00bf\u00a1\u00d1";
    const std::string stored = "\xA4\xA0\x82\xA1\xA2\xA3\x81\xA8\xAD\xA5\x7F";
    EditorDir dir;
    const KiboRun run = run_kibo(NEW_CAT + "type A" + typed + "\nkey Ctrl+Backspace\nscreen\nkey F3\nscreen\nkey Esc\n",
                                 dir);
    ASSERT_EQ(2u, run.screens.size()) << run.output;
    if (TEXTS.rules.last_typed_code < 0x7F) {
        EXPECT_EQ("A", dir.read("CAT.KBO"));
        EXPECT_EQ(big("A") + std::string(38, ' '), run.screens[0].rows[0]);
        EXPECT_EQ("A" + std::string(39, ' '), run.screens[1].rows[0]);
        return;
    }
    EXPECT_EQ("A" + stored, dir.read("CAT.KBO"));
    // In BIG each is its own glyph of the Spanish font, read back as its
    // character (7Fh is the paragraph mark's glyph); in LITTLE it is the text
    // mode's own character.
    EXPECT_EQ(big("A" + typed) + "\u2302 ", cells(run.screens[0].rows[0], 0, 24));
    EXPECT_EQ("A" + typed + "\u2302", cells(run.screens[1].rows[0], 0, 12));
}

}  // namespace
}  // namespace kibo::testing
