// The editor in the whole program on the headless host: a script of keys, then
// the screens it printed and the story files it left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_fixture.h"

namespace kibo::testing {
namespace {

// A BIG text row as the screen reads it: every letter in the first of its two
// columns, so "THE CAT" reads "T H E   C A T".
std::string big(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        out += ' ';
    }
    return out;
}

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
    EXPECT_EQ("PAGE  1", typed.rows[24].substr(0, 7));
    EXPECT_EQ("INSERT ON ", typed.rows[24].substr(30, 10));

    // Up three times from the end of END reaches the first line; X goes in there.
    // F3 shows the story from its start in forty columns.
    const ScreenText& little = run.screens[1];
    EXPECT_EQ(1, little.mode);
    EXPECT_EQ("TXHE CAT SAT ON THE MAT AND THE DOG RAN ", little.rows[0]);
    EXPECT_EQ("AWAY\u25c4", little.rows[1].substr(0, 7));
    EXPECT_EQ("END", little.rows[2].substr(0, 3));
    EXPECT_EQ("PAGE  1", little.rows[24].substr(0, 7));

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
    EXPECT_EQ("STORY IS TOO BIG FOR MEMORY", run.screens[1].rows[8].substr(7, 27));
    EXPECT_EQ(story, dir.read("CAT.KBO"));
    EXPECT_EQ(4, run.screens[2].mode);
}

}  // namespace
}  // namespace kibo::testing
