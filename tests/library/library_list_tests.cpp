// SPDX-License-Identifier: GPL-3.0-or-later
// The library list: the titles in the order DOS finds them, the window of six
// rows with its scrolling and wrapping, the first selection, the title taken,
// and the no-titles screen.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "library/library_list.h"
#include "library/story_files.h"
#include "library_fixture.h"
#include "state/language.h"
#include "support/screen_texts.h"
#include "pc/keyboard_input.h"
#include "drawing/screen.h"

namespace kibo {
namespace {

using testing::Box;

// Plays scripts of keys against choose_title and looks at the screen between them. The calls
// before choose only queue keys and checks; the list runs when choose adds the last key, and it
// then meets the queue in order, so a check sees the result of the keys queued ahead of it.
// Expected rows come from order, which make_titles fills by searching the folder, because files
// need not be found in the order they were made.
constexpr uint8_t SCAN_ESC = 0x01, SCAN_ENTER = 0x1C, SCAN_SPACE = 0x39, SCAN_A = 0x1E;
constexpr uint8_t SCAN_UP = 0x48, SCAN_DOWN = 0x50, SCAN_LEFT = 0x4B;

class LibraryList : public testing::LibraryTest {
protected:
    std::vector<std::string> order;  // the titles in the order DOS finds them

    void make_titles(const std::vector<std::string>& titles) {
        for (const std::string& t : titles) dir.write(t + ".KBO", "STORY OF " + t);
        order.clear();
        // The name is cut at its dot, so CAT.KBO is kept as CAT, the form in which title() gives
        // it back.
        for (const std::string& name : found_names()) order.push_back(name.substr(0, name.find('.')));
        ASSERT_EQ(titles.size(), order.size());
    }
    static std::string row_name(const std::string& title) {
        std::string name = title;
        std::replace(name.begin(), name.end(), '_', ' ');
        // Padding to eight cells makes the check notice letters left over from a longer name. The
        // title must not be longer than eight, or the unsigned count would wrap.
        return name + std::string(8 - name.size(), ' ');
    }
    // The window shows order[top] onwards on `rows` rows, with the marker on
    // row `marker`; the rows below are empty.
    void expect_window(int top, int rows, int marker) {
        // The values are captured by copy because the check runs later, inside choose_title, when
        // this call has long returned.
        host.check([this, top, rows, marker] {
            for (int k = 0; k < 6; ++k) {
                const uint8_t row = uint8_t(8 + 2 * k);
                SCOPED_TRACE("row " + std::to_string(k));
                if (k >= rows) {
                    // Ten blanks cover the dash, the space after it and the eight cells of a name.
                    EXPECT_TRUE(testing::shows_text(*machine, std::string(10, ' '), {row, 17}));
                    continue;
                }
                const std::string name = row_name(order[size_t(top + k)]);
                // The marker lies over the dash of its row.
                if (k == marker) {
                    // The name starts at column 19, two cells after the dash at 17, so the
                    // marker's cell is left out of the comparison.
                    EXPECT_TRUE(testing::shows_text(*machine, name, {row, 19})) << name;
                } else {
                    EXPECT_TRUE(testing::shows_text(*machine, "- " + name, {row, 17})) << name;
                }
            }
            Box box;
            ASSERT_TRUE(testing::colour_2_box(*machine, box));
            EXPECT_EQ((Box{132, 147, 66 + 16 * marker, 68 + 16 * marker}), box);
        });
    }
    // The second argument asks for the extended key, the separate arrow and not the one on the
    // number pad.
    void down() { host.key(SCAN_DOWN, true); }
    void up() { host.key(SCAN_UP, true); }
    // Call this after the script is queued: its key goes in last and closes the list, and the
    // checks queued before it run during choose_title.
    ListResult choose(uint8_t last_scan = SCAN_ENTER) {
        host.key(last_scan);
        const ListResult result = choose_title(*d);
        clear_screen(*d);  // as every caller does afterwards; the marker stays
        return result;
    }
};

TEST_F(LibraryList, OneTitleStaysSelectedWhateverTheArrows) {
    make_titles({"CAT"});
    host.check([this] {
        EXPECT_TRUE(testing::shows_text(*machine, testing::text_codes(TEXTS.list.msg_choose_title.text), {21, 14}));
        EXPECT_TRUE(testing::shows_text(*machine, testing::text_codes(TEXTS.list.msg_list_enter.text), {23, 9}));
    });
    expect_window(0, 1, 0);
    up();
    expect_window(0, 1, 0);
    down();
    expect_window(0, 1, 0);
    host.key(SCAN_SPACE);
    expect_window(0, 1, 0);
    // A position set beforehand, so that the last line can tell whether the list puts it back.
    d->screen.draw_pos = {320, 6};
    EXPECT_EQ(ListResult::CHOSEN, choose());
    EXPECT_EQ("CAT", title());
    EXPECT_EQ(3, d->library.current_title.title_length);
    // Nothing of the list may remain in the story buffer once a title is taken.
    EXPECT_TRUE(std::all_of(d->story.buffer.begin(), d->story.buffer.end(), [](uint8_t c) { return c == 0; }));
    EXPECT_EQ((DrawPos{320, 6}), d->screen.draw_pos);
}

TEST_F(LibraryList, SixTitlesWrapAroundWithoutScrolling) {
    make_titles({"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"});
    expect_window(0, 6, 0);
    for (int i = 1; i <= 5; ++i) down();
    expect_window(0, 6, 5);
    // From the last row Down goes back to the first title; with six titles for six rows the top
    // stays at 0.
    down();
    expect_window(0, 6, 0);
    up();
    expect_window(0, 6, 5);
    EXPECT_EQ(ListResult::CHOSEN, choose());
    EXPECT_EQ(order[5], title());
}

TEST_F(LibraryList, SevenTitlesScrollByOneAndWrap) {
    make_titles({"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
    expect_window(0, 6, 0);
    // Space steps down the list just as the Down key does.
    for (int i = 1; i <= 5; ++i) host.key(SCAN_SPACE);
    expect_window(0, 6, 5);
    // On the bottom row the list moves and the marker stays: top 1 plus row 5 is the seventh
    // title.
    down();
    expect_window(1, 6, 5);
    down();
    expect_window(0, 6, 0);
    up();
    expect_window(1, 6, 5);
    // Going up moves the marker through the rows first, with the top still at 1; only the next Up,
    // from row 0, scrolls back.
    for (int i = 1; i <= 5; ++i) up();
    expect_window(1, 6, 0);
    up();
    expect_window(0, 6, 0);
    EXPECT_EQ(ListResult::CHOSEN, choose());
    EXPECT_EQ(order[0], title());
}

TEST_F(LibraryList, TheCurrentTitleIsSelectedWhenTheListOpens) {
    make_titles({"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
    struct Case {
        size_t index;
        int top, marker;
    };
    // In each case top plus marker is the index. Index 6 lies past the first window, so the list
    // opens scrolled by one with the marker on the last row.
    for (Case c : {Case{6, 1, 5}, Case{3, 0, 3}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.index);
        set_title(order[c.index]);
        expect_window(c.top, 6, c.marker);
        EXPECT_EQ(ListResult::CHOSEN, choose());
        EXPECT_EQ(order[c.index], title());
    }
}

TEST_F(LibraryList, ACurrentTitleWithoutAFileSelectsTheFirst) {
    make_titles({"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
    set_title("GONE");
    expect_window(0, 6, 0);
    // Esc leaves even a title without a file as it was, although the marker stood on another.
    EXPECT_EQ(ListResult::NONE, choose(SCAN_ESC));
    EXPECT_EQ("GONE", title());
}

TEST_F(LibraryList, CatIsNotTakenForCats) {
    make_titles({"CATS", "CAT", "DOG"});
    const size_t cat = size_t(std::find(order.begin(), order.end(), "CAT") - order.begin());
    // CAT is also the beginning of CATS, so a comparison that stopped after three letters could
    // pick the wrong row.
    set_title("CAT");
    expect_window(0, 3, int(cat));
    EXPECT_EQ(ListResult::CHOSEN, choose());
    EXPECT_EQ("CAT", title());
}

TEST_F(LibraryList, ATitleMatchesOnlyTheWholeName) {
    make_titles({"CATS", "DOG", "ABCDEFG", "ABCDEFGH"});
    auto index_of = [this](const std::string& t) {
        return int(std::find(order.begin(), order.end(), t) - order.begin());
    };
    struct Case {
        const char* current;
        int selected;
    };
    // CAT has no file here and falls back to the first row, though CATS begins with it. The other
    // two differ only in the eighth letter, so each must be told from the other by its full
    // length.
    for (Case c : {Case{"CAT", 0}, Case{"ABCDEFGH", index_of("ABCDEFGH")}, Case{"ABCDEFG", index_of("ABCDEFG")}}) {
        SCOPED_TRACE(c.current);
        set_title(c.current);
        expect_window(0, 4, c.selected);
        EXPECT_EQ(ListResult::CHOSEN, choose());
        EXPECT_EQ(order[size_t(c.selected)], title());
        EXPECT_EQ(order[size_t(c.selected)].size(), d->library.current_title.title_length);
    }
}

TEST_F(LibraryList, AnUnderscoreInANameShowsAsABlank) {
    make_titles({"MY_CAT"});
    expect_window(0, 1, 0);
    // Written out here because expect_window goes through row_name, which makes the same swap
    // itself. The title taken below keeps its underscore.
    host.check([this] { EXPECT_TRUE(testing::shows_text(*machine, "MY CAT  ", {8, 19})); });
    EXPECT_EQ(ListResult::CHOSEN, choose());
    EXPECT_EQ("MY_CAT", title());
}

TEST_F(LibraryList, EscLeavesTheCurrentTitleAlone) {
    make_titles({"CAT", "DOG"});
    set_title("DOG");
    // Left and A must neither choose nor close: had one of them ended the list, later keys would
    // remain and TearDown would fail.
    host.key(SCAN_LEFT, true);
    host.key(SCAN_A);
    EXPECT_EQ(ListResult::NONE, choose(SCAN_ESC));
    EXPECT_EQ("DOG", title());
}

TEST_F(LibraryList, OnlyOrdinaryStoryFilesWithDosNamesAreListed) {
    make_titles({"CAT"});
    // Each of these four breaks one condition: a leading dot, ten letters where DOS has eight,
    // another extension, and a folder in place of a file.
    dir.write(".HIDDEN.KBO", "x");
    dir.write("LONGNAME12.KBO", "x");
    dir.write("NOTE.TXT", "x");
    ASSERT_EQ(0, mkdir(dir.file("DIR.KBO").c_str(), 0755));
    expect_window(0, 1, 0);
    EXPECT_EQ(ListResult::CHOSEN, choose());
    EXPECT_EQ("CAT", title());
}

TEST_F(LibraryList, MoreThan128FilesGiveTheFirst128AndTheListKeepsWorking) {
    std::vector<std::string> titles;
    for (int i = 0; i < 130; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "S%03d", i);
        titles.push_back(name);
    }
    // The search itself finds all 130, so order is longer than the list and shows where the list
    // stops.
    make_titles(titles);
    expect_window(0, 6, 0);
    up();
    // Up from the first title wraps to the last one kept: top 122 plus row 5 is index 127.
    expect_window(122, 6, 5);
    down();
    expect_window(0, 6, 0);
    up();
    EXPECT_EQ(ListResult::CHOSEN, choose());
    EXPECT_EQ(order[127], title());
    // The last of the 128 opens on its own row too.
    expect_window(122, 6, 5);
    // This belongs to a second run of the list, which opened on the title the first one took.
    down();
    expect_window(0, 6, 0);
    EXPECT_EQ(ListResult::NONE, choose(SCAN_ESC));
}

TEST_F(LibraryList, NoFilesShowTheNoTitlesScreenForOneKey) {
    // The key that opened the list is still down; it must not close the screen.
    pc::keyboard::host_key(*machine, SCAN_ENTER, true);
    // The release comes only once the program waits, so the screen has to sit out the held Enter
    // before it reads its one key.
    host.at_next_wait([](pc::Machine& m) { pc::keyboard::host_key(m, SCAN_ENTER, false); });
    host.check([this] {
        const auto& texts = TEXTS.list;
        EXPECT_TRUE(testing::shows_text(*machine, texts.msg_no_titles));
        EXPECT_TRUE(testing::shows_text(*machine, texts.msg_no_titles_key));
        // The list's two lines are wiped whole.
        const std::string blanks(texts.msg_list_enter.text[0], ' ');
        // The blank text is as long as the Enter line, so drawing it in that line's place covers
        // it from end to end.
        EXPECT_EQ(testing::text_codes(texts.msg_blanks), blanks);
        EXPECT_TRUE(testing::shows_text(*machine, blanks, {21, 14}));
        EXPECT_TRUE(testing::shows_text(*machine, blanks, {23, 9}));
    });
    set_title("CAT");
    EXPECT_EQ(ListResult::NONE, choose(SCAN_SPACE));
    EXPECT_EQ("CAT", title());
}

}  // namespace
}  // namespace kibo
