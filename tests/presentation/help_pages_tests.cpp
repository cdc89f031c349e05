// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages: what each shows, the cursor demonstration, and the keys
// that turn them or leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/keyboard_input.h"
#include "presentation/help_pages.h"
#include "artwork/pictures.h"
#include "presentation/screens_fixture.h"
#include "state/data_area.h"
#include "state/language.h"
#include "support/screen_texts.h"

namespace kibo::testing {
namespace {

constexpr uint8_t SCAN_ESC = 0x01, SCAN_A = 0x1E, SCAN_B = 0x30, SCAN_SPACE = 0x39, SCAN_ENTER = 0x1C;
constexpr uint8_t SCAN_F5 = 0x3F, SCAN_HOME = 0x47, SCAN_RIGHT = 0x4D;

class HelpPages : public ScreensTest {
protected:
    void SetUp() override { start(); }

    // Which page the screen shows, 0 for none: the one whose texts all stand
    // where it puts them.
    int page_shown() const {
        const Rows screen = rows();
        for (size_t p = 0; p < TEXTS.help.pages.size(); ++p) {
            bool all = true;
            for (const PlacedText& t : TEXTS.help.pages[p].texts)
                all = all && cells(screen[t.at.row], t.at.column, t.text[0]) == shown(t.text);
            if (all) return int(p + 1);
        }
        return 0;
    }
    void note_page(std::vector<int>& pages) {
        host.check([&] { pages.push_back(page_shown()); });
    }
};

// Each key is read with the page it turns on the screen.
struct KeysCase {
    const char* name;
    std::vector<std::pair<uint8_t, bool>> keys;  // scan code, extended
    std::vector<int> pages_seen;                  // at each key
    int page_left_on;
};

TEST_F(HelpPages, EscLeavesPagesOneAndTwoAndEveryOtherKeyTurnsThePage) {
    const KeysCase cases[] = {
        {"Esc on page 1", {{SCAN_ESC, false}}, {1}, 1},
        {"Esc on page 2", {{SCAN_SPACE, false}, {SCAN_ESC, false}}, {1, 2}, 2},
        {"Esc on page 3", {{SCAN_SPACE, false}, {SCAN_ENTER, false}, {SCAN_ESC, false}}, {1, 2, 3}, 3},
        {"keys without a character code", {{SCAN_RIGHT, true}, {SCAN_F5, false}, {SCAN_HOME, true}}, {1, 2, 3}, 3},
        {"letters", {{SCAN_A, false}, {SCAN_B, false}, {SCAN_A, false}}, {1, 2, 3}, 3},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        host = FakeHost{};
        start();
        std::vector<int> pages;
        for (const auto& [scan, extended] : c.keys) {
            note_page(pages);
            host.key(scan, extended);
        }
        show_help_pages(d());
        EXPECT_TRUE(host.done()) << "a key was left unread";
        EXPECT_EQ(c.pages_seen, pages);
        EXPECT_EQ(c.page_left_on, page_shown()) << "the page stays on the screen for the caller";
        EXPECT_TRUE(key_buffer_empty());
    }
}

// The key names stand inside their frames, which are drawn first; every text
// of a page is whole where the page puts it.
TEST_F(HelpPages, EachPageShowsItsTextsWithTheKeyNamesInsideTheirFrames) {
    std::vector<Rows> pages;
    for (int i = 0; i < 3; ++i) {
        host.check([&] { pages.push_back(rows()); });
        host.key(SCAN_SPACE);
    }
    show_help_pages(d());
    ASSERT_EQ(3u, pages.size());
    for (size_t p = 0; p < 3; ++p) {
        for (const PlacedText& t : TEXTS.help.pages[p].texts)
            EXPECT_EQ(shown(t.text), cells(pages[p][t.at.row], t.at.column, t.text[0])) << "page " << p + 1;
        // A frame's outline reads as '?' cells round the key name it holds,
        // which stands one row below and one column right of the frame.
        const auto& texts = TEXTS.help.pages[p].texts;
        for (const PlacedPicture& frame : TEXTS.help.pages[p].pictures) {
            if (frame.picture != KEY_FRAME_PICTURE) continue;
            const int row = frame.at.row + 1, column = frame.at.column;
            const auto name = std::find_if(texts.begin(), texts.end(), [&](const PlacedText& t) {
                return t.at.row == row && t.at.column == column + 1;
            });
            ASSERT_NE(texts.end(), name) << "no key name in the frame at " << int(frame.at.row) << ", " << column;
            EXPECT_EQ("?" + shown(name->text), cells(pages[p][size_t(row)], column, 1 + name->text[0]));
            EXPECT_EQ("?", cells(pages[p][size_t(row)], column + 4, 1)) << shown(name->text);
        }
    }
    if (std::string(KIBO_TEST_LANGUAGE) != "en") return;
    EXPECT_EQ("HELP", pages[0][2].substr(20, 4));
    EXPECT_EQ("PRESS ANY KEY TO CONTINUE", pages[1][24].substr(8, 25));
    // A frame's outline reads as '?' cells round the name, one row above and
    // one column left of it.
    EXPECT_EQ("?ESC?", pages[1][11].substr(8, 5));
    EXPECT_EQ("?F3 ? TO CHANGE LETTER SIZE", pages[1][20].substr(8, 27));
    EXPECT_EQ("TO ADD LETTERS.  PRESS ?INS?", pages[2][10].substr(8, 28));
    EXPECT_EQ("TO ERASE LETTERS.  PRESS ?DEL?", pages[2][19].substr(8, 30));
}

// The bar of page 1 lies in the lower half of a text row (6 in English, 5 in
// Spanish), columns 8 and 9, in colour 2; nothing is kept of what lay under
// it, and the caller's DrawPos (the editor's cursor) stays as it was.
TEST_F(HelpPages, PageOneShowsTheCursorBesideTheWordsThatNameIt) {
    d().screen.draw_pos = DrawPos{2880, 12};
    d().screen.block_background.fill(0x5A);
    std::vector<uint8_t> page_one;
    host.check([&] { page_one = memory(); });
    host.key(SCAN_ESC);
    show_help_pages(d());
    ASSERT_FALSE(page_one.empty());
    // Scan lines 16 to 18 of a big letter's cell at the DrawPos: 52 in English.
    const int bar_top = TEXTS.help.cursor_demo_pos.row_offset / 80 * 2 + 16;
    EXPECT_EQ(16, TEXTS.help.cursor_demo_pos.column_offset);
    int bar_pixels = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool in_bar = y >= bar_top && y <= bar_top + 2 && x >= 64 && x <= 79;
            EXPECT_EQ(in_bar, pixel(page_one, x, y) == 2) << x << "," << y;
            bar_pixels += in_bar;
        }
    EXPECT_EQ(48, bar_pixels);
    EXPECT_EQ((DrawPos{2880, 12}), d().screen.draw_pos);
    for (uint8_t b : d().screen.block_background) EXPECT_EQ(0x5A, b);
}

// The key that opened the help is still held, and keys were typed while the
// page was drawn: none of them turns the page, which waits until every key
// is let go.
TEST_F(HelpPages, AHeldKeyAndKeysTypedBeforeTurnNoPage) {
    pc::keyboard::host_key(m(), SCAN_A, true);
    pc::keyboard::host_key(m(), SCAN_A, false);
    pc::keyboard::host_key(m(), SCAN_B, true);
    pc::keyboard::host_key(m(), SCAN_B, false);
    pc::keyboard::host_key(m(), SCAN_ENTER, true);
    host.key_at(tick_us(40), SCAN_ENTER, false);
    std::vector<int> pages;
    uint64_t first_read_tick = 0;
    host.check([&] { first_read_tick = now_ticks(); });
    note_page(pages);
    host.key(SCAN_SPACE);
    note_page(pages);
    host.key(SCAN_ESC);
    show_help_pages(d());
    EXPECT_EQ((std::vector<int>{1, 2}), pages);
    EXPECT_GE(first_read_tick, 40u) << "the page read a key before Enter was let go";
    EXPECT_EQ(2, page_shown());
}

}  // namespace
}  // namespace kibo::testing
