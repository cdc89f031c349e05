// SPDX-License-Identifier: GPL-3.0-or-later
// Title entry: what the field shows, what the title stores, the beeps, and
// the screen it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/title_entry.h"
#include "library_fixture.h"
#include "pc/memory.h"
#include "state/language.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

using testing::Box;

// Make codes of scan code set 1, the numbers a PC keyboard sends when a key goes down.
constexpr uint8_t SCAN_ESC = 0x01, SCAN_ENTER = 0x1C, SCAN_BACKSPACE = 0x0E, SCAN_TAB = 0x0F;
constexpr uint8_t SCAN_LEFT = 0x4B, SCAN_RIGHT = 0x4D, SCAN_UP = 0x48, SCAN_DEL = 0x53, SCAN_F1 = 0x3B;
// Row 14, column 20. The label starts at column 4 and its first eight big letters take two columns
// each, so the field follows at 4 + 8 * 2 = 20.
constexpr CellPos FIELD{14, 20};
// Taken from the text table, so the checks follow the language. Characters 0 to 7 are the label
// proper, 8 to 15 the untouched field.
const std::string LABEL = testing::text_codes(TEXTS.title_entry.msg_title_label.text);
// The field's cells before a letter is typed: what the label has there (in
// Spanish its second blank, then seven underscores).
const std::string EMPTY_FIELD = LABEL.substr(8, 8);

// Keys, text and checks are queued on the host first and play in that order once enter_title runs,
// so each check sees the screen as the keys queued before it left it.
class TitleEntry : public testing::LibraryTest {
protected:
    // The field shows `shown` (one character a cell, '_' for an underscore)
    // with the cursor under cell `cursor`.
    void expect_field(const std::string& shown, int cursor) {
        // The check runs after this method has returned, so `shown` and `cursor` are captured by
        // value; references would dangle.
        host.check([this, shown, cursor] {
            EXPECT_TRUE(testing::shows_big_text(*machine, shown, FIELD, cursor)) << "field should show " << shown;
            Box box;
            ASSERT_TRUE(testing::colour_2_box(*machine, box));
            // A big letter is 16 pixels wide and column 20 starts at x = 160. Cursor 3 gives x 208
            // to 223, on the three pixel rows just below the letter (112 to 127).
            EXPECT_EQ((Box{160 + 16 * cursor, 175 + 16 * cursor, 128, 130}), box);
        });
    }
    // Queues Enter behind all earlier input, so call it last.
    TitleResult run() {
        host.key(SCAN_ENTER);
        return enter_title(*d);
    }
    bool screen_clear() const {
        const auto s = pc::memory::screen(*machine);
        return std::all_of(s.begin(), s.end(), [](uint8_t b) { return b == 0; });
    }
};

TEST_F(TitleEntry, DrawsThePromptTheLabelAndTheCursorOnTheFirstUnderscore) {
    // An odd position that the entry's own drawing would hardly leave behind, so the last check
    // shows that it is put back.
    d->screen.draw_pos = {1234, 8};
    host.check([this] {
        EXPECT_TRUE(testing::shows_text(*machine, testing::text_codes(TEXTS.title_entry.msg_title_enter.text), {20, 9}));
        EXPECT_TRUE(testing::shows_big_text(*machine, LABEL.substr(0, 8), {14, 4}));
    });
    expect_field(EMPTY_FIELD, 0);
    host.text("cat");
    expect_field("cat_____", 3);
    EXPECT_EQ(TitleResult::DONE, run());
    EXPECT_EQ("CAT", title());
    EXPECT_EQ(0, host.tones_started());
    EXPECT_TRUE(screen_clear());
    EXPECT_EQ((DrawPos{1234, 8}), d->screen.draw_pos);
}

TEST_F(TitleEntry, ABlankShowsAsAnEmptyCellAndIsStoredAsAnUnderscore) {
    host.text("My cat");
    // The typed blank leaves its cell empty while the untouched cells keep their underscores; only
    // the stored title turns it into '_'.
    expect_field("My cat__", 6);
    EXPECT_EQ(TitleResult::DONE, run());
    EXPECT_EQ("MY_CAT", title());
}

TEST_F(TitleEntry, TheNinthLetterBeepsAndIsNotStored) {
    host.text("abcdefgh9");
    // With eight letters the cursor stands one cell past the field, at x 288 to 303.
    expect_field("abcdefgh", 8);
    EXPECT_EQ(TitleResult::DONE, run());
    EXPECT_EQ("ABCDEFGH", title());
    EXPECT_EQ(1, host.tones_started());
}

TEST_F(TitleEntry, LeftTakesBackTheLastLetterAndBeepsOnAnEmptyField) {
    // Nothing to take back yet: this press makes the one tone counted at the end.
    host.key(SCAN_LEFT, true);
    expect_field(EMPTY_FIELD, 0);
    host.text("dog");
    host.key(SCAN_LEFT, true);
    expect_field("do______", 2);
    host.text("t7");
    expect_field("dot7____", 4);
    EXPECT_EQ(TitleResult::DONE, run());
    EXPECT_EQ("DOT7", title());
    // The cell after the last letter holds 0, not a leftover.
    EXPECT_EQ(0, d->library.current_title.title_chars[4]);
    EXPECT_EQ(1, host.tones_started());
}

TEST_F(TitleEntry, KeysThatMakeNoTitleCharacterAreIgnoredWithoutASound) {
    host.text("a");
    // Backspace does not erase here; only Left does.
    for (uint8_t scan : {SCAN_BACKSPACE, SCAN_TAB, SCAN_F1}) host.key(scan);
    for (uint8_t scan : {SCAN_RIGHT, SCAN_UP, SCAN_DEL}) host.key(scan, true);
    host.text("-.");
    host.character_key(0x27, 0xA4);  // an accented letter from the host's layout
    host.character_key(0x02, '!');
    expect_field("a_______", 1);
    EXPECT_EQ(TitleResult::DONE, run());
    EXPECT_EQ("A", title());
    EXPECT_EQ(0, host.tones_started());
}

TEST_F(TitleEntry, EscCancelsWithNoTitle) {
    // An old title is set so that a length of 0 proves the cancel emptied it.
    set_title("OLD");
    host.text("cat");
    host.key(SCAN_ESC);
    EXPECT_EQ(TitleResult::CANCELLED, enter_title(*d));
    EXPECT_EQ(0, d->library.current_title.title_length);
    EXPECT_TRUE(screen_clear());
}

TEST_F(TitleEntry, AnEmptyFieldOrBlanksOnlyGiveNoTitle) {
    // Eight blanks fill the whole field and still give no title. The result is DONE all the same,
    // so only title_length tells this from a real title.
    for (const char* typed : {"", "   ", "        "}) {
        SCOPED_TRACE(std::string("typed '") + typed + "'");
        set_title("OLD");
        host.text(typed);
        EXPECT_EQ(TitleResult::DONE, run());
        EXPECT_EQ(0, d->library.current_title.title_length);
    }
}

TEST_F(TitleEntry, ATitleStartsFromAClearedField) {
    // Fills all eight cells, so one that is not cleared shows up as a 'Z' behind "AB".
    set_title("ZZZZZZZZ");
    host.text("ab");
    EXPECT_EQ(TitleResult::DONE, run());
    const auto& chars = d->library.current_title.title_chars;
    EXPECT_EQ((std::vector<uint8_t>{'A', 'B', 0, 0, 0, 0, 0, 0}), std::vector<uint8_t>(chars.begin(), chars.end()));
}

TEST_F(TitleEntry, LittleLettersInTheEditorStillGiveABigField) {
    d->screen.letter_size = LetterSize::LITTLE;
    host.check([this] { EXPECT_TRUE(testing::shows_big_text(*machine, LABEL.substr(0, 8), {14, 4})); });
    host.text("Z");
    expect_field("Z_______", 1);
    EXPECT_EQ(TitleResult::DONE, run());
    EXPECT_EQ("Z", title());
    // The big field must not change the letter size the editor was using.
    EXPECT_EQ(LetterSize::LITTLE, d->screen.letter_size);
}

}  // namespace
}  // namespace kibo
