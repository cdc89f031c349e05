// SPDX-License-Identifier: GPL-3.0-or-later
// The build's language set against the 40 columns of the screen: every text,
// at the place where the screen that draws it puts it, ends by column 39.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artwork/pictures.h"
#include "state/language.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

// One text with the cells it takes: it starts at `at` and runs to the right for cells_a_letter
// times its length, which a PString keeps in text[0]. The name in `what` is only for the message
// of a failed check.
struct Placed {
    std::string what;
    PString text;
    CellPos at;
    int cells_a_letter;  // 2 for big letters
};

// The two makers differ in the width alone: 5 letters from column 17 end before column 22 when
// plain, before column 27 when big.
Placed plain(const std::string& what, PString text, CellPos at) { return {what, text, at, 1}; }
Placed big(const std::string& what, PString text, CellPos at) { return {what, text, at, 2}; }

Placed plain(const std::string& what, const PlacedText& t) { return plain(what, t.text, t.at); }

// After a title of 8 letters, the longest, centred on `at`: the text behind it
// starts 1 + 4 columns right of it.
CellPos after_longest_title(CellPos at) { return {at.row, uint8_t(at.column + 1 + 4)}; }

// Where each screen draws the set's texts: the places the set holds (a
// title's mark and DELETED stand after the longest title).
std::vector<Placed> every_placed_text() {
    const auto& menu = TEXTS.menu;
    const auto& write = TEXTS.write_screen;
    const auto& sizes = TEXTS.print_screen;
    const auto& del = TEXTS.delete_screen;
    std::vector<Placed> all = {
        plain("menu title", menu.msg_menu),
        plain("HELP", menu.msg_help_choice),
        plain("WRITE", menu.msg_write_choice),
        plain("LIBRARY", menu.msg_library_choice),
        plain("PRINT", menu.msg_print_choice),
        plain("DELETE", menu.msg_delete_choice),
        plain("QUIT", menu.msg_quit_choice),
        plain("WRITE heading", write.msg_write_heading),
        plain("NEW", write.msg_new_choice),
        plain("OLD", write.msg_old_choice),
        plain("LITTLE", sizes.msg_little_choice),
        big("BIG", sizes.msg_big_choice.text, sizes.msg_big_choice.at),
        plain("delete question", del.msg_delete_question),
        plain("NO", del.msg_no_choice),
        plain("YES", del.msg_yes_choice),
        plain("question mark", del.msg_question_mark, after_longest_title(del.title_at)),
        plain("deleted", del.msg_deleted, after_longest_title(del.deleted_title_at)),
        plain("title prompt", TEXTS.title_entry.msg_title_enter),
        big("title label", TEXTS.title_entry.msg_title_label.text, TEXTS.title_entry.msg_title_label.at),
        plain("choose title", TEXTS.list.msg_choose_title),
        plain("list prompt", TEXTS.list.msg_list_enter),
        plain("blanks over choose title", TEXTS.list.msg_blanks, TEXTS.list.msg_choose_title.at),
        plain("blanks over the list prompt", TEXTS.list.msg_blanks, TEXTS.list.msg_list_enter.at),
        plain("no titles", TEXTS.list.msg_no_titles),
        plain("no titles key", TEXTS.list.msg_no_titles_key),
        plain("printer off line", TEXTS.printer.msg_printer_off_line),
        plain("printer key", TEXTS.printer.msg_return_to_menu),
        plain("credit", TEXTS.title_screen.msg_credit.text, TEXTS.title_screen.msg_credit.at),
    };
    for (const PlacedText& heading : {write.msg_new_choice, write.msg_old_choice, menu.msg_library_choice,
                                      menu.msg_print_choice, menu.msg_delete_choice})
        all.push_back(plain("heading", heading.text, TEXTS.heading.label_at));
    const auto& m = TEXTS.messages;
    for (const PlacedText& t : {m.msg_library_full, m.msg_must_delete, m.msg_library_full_key, m.msg_too_big,
                                m.msg_too_big_key, m.msg_not_opened, m.msg_not_opened_key})
        all.push_back(plain("message", t.text, t.at));
    for (const PlacedText& t : TEXTS.title_screen.title_lines) all.push_back(big("title line", t.text, t.at));
    for (const PlacedText& t : TEXTS.title_screen.prompt_lines) all.push_back(plain("title prompt", t.text, t.at));
    for (size_t p = 0; p < TEXTS.help.pages.size(); ++p)
        for (const PlacedText& t : TEXTS.help.pages[p].texts)
            all.push_back(plain("help page " + std::to_string(p + 1), t.text, t.at));
    const auto& status = TEXTS.status_line;
    for (const PString indicator : {status.msg_insert_on, status.msg_insert_off}) {
        all.push_back(plain("insert indicator, LITTLE", indicator, {24, status.insert_column_little}));
        all.push_back(plain("insert indicator, BIG", indicator, {24, status.insert_column_big}));
    }
    all.push_back(plain("page label", status.msg_page, {24, 0}));
    all.push_back(plain("not saved", status.msg_not_saved, {24, status.not_saved_column}));
    return all;
}

TEST(LanguageSet, NoTextRunsPastColumn39) {
    for (const Placed& p : every_placed_text()) {
        // The sum is the first column after the text, so 40 is allowed: 12 plain letters from
        // column 28 fill 28 to 39, and a 13th would give 41.
        EXPECT_LE(p.at.column + p.cells_a_letter * p.text[0], 40)
            << p.what << " \"" << testing::shown(p.text) << "\" at (" << int(p.at.row) << ", " << int(p.at.column)
            << ")";
        EXPECT_LT(p.at.row, 25) << p.what;
    }
}

// The status line's two texts share row 24 without overlapping in either
// size, and the indicator's two forms are as long as each other.
TEST(LanguageSet, TheStatusLineTextsKeepApart) {
    const auto& status = TEXTS.status_line;
    // The page label starts at column 0, so its length is also the first free column. Equality
    // passes: a label of 6 letters takes 0 to 5 and the indicator may begin at 6.
    EXPECT_LE(status.msg_page[0], status.insert_column_little);
    EXPECT_LE(status.msg_page[0], status.insert_column_big);
    EXPECT_EQ(status.msg_insert_on[0], status.msg_insert_off[0]);
    // The off form is all blanks, so drawing it over the on form at the same column wipes the
    // whole word.
    EXPECT_EQ(std::string(status.msg_insert_off[0], ' '), testing::text_codes(status.msg_insert_off));
}

// MSG_BLANKS wipes the longer of the list's two lines whole.
TEST(LanguageSet, TheListsBlanksCoverBothItsLines) {
    const auto& list = TEXTS.list;
    EXPECT_EQ(std::string(list.msg_blanks[0], ' '), testing::text_codes(list.msg_blanks));
    EXPECT_GE(list.msg_blanks[0], list.msg_choose_title.text[0]);
    EXPECT_GE(list.msg_blanks[0], list.msg_list_enter.text[0]);
}

}  // namespace
}  // namespace kibo
