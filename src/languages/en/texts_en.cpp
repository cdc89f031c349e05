// SPDX-License-Identifier: GPL-3.0-or-later
// The English language set.
#include "artwork/help_pictures.h"
#include "artwork/pictures.h"
#include "languages/screen_places.h"
#include "state/language.h"

namespace kibo {
namespace {

// Gives the program its English screen texts, each with the cell where it stands, gathered into
// one constant that other code reads through TEXTS. The single texts come first, then the tables
// that pair them with a row and a column, and last the set that joins both. The menu, write,
// print, delete, title entry, list and printer screens get their layout from screen_places, while
// the title, message and help positions are given here. Nothing here measures a text against the
// 40 columns, so a longer wording has to be counted against each place that uses it.
constexpr auto MSG_MENU = pstring("MENU");
constexpr auto MSG_HELP_CHOICE = pstring("- HELP");
constexpr auto MSG_WRITE_CHOICE = pstring("- WRITE");
constexpr auto MSG_LIBRARY_CHOICE = pstring("- LIBRARY");
constexpr auto MSG_PRINT_CHOICE = pstring("- PRINT");
constexpr auto MSG_DELETE_CHOICE = pstring("- DELETE");
constexpr auto MSG_QUIT_CHOICE = pstring("- QUIT");
constexpr auto MSG_NEW_CHOICE = pstring("- NEW");
constexpr auto MSG_OLD_CHOICE = pstring("- OLD");
constexpr auto MSG_LITTLE_CHOICE = pstring("- LITTLE");
constexpr auto MSG_BIG_CHOICE = pstring("- BIG");
// The question has no mark of its own, because the mark is a separate piece that the delete screen
// receives next to it.
constexpr auto MSG_DELETE_QUESTION = pstring("DO YOU WANT TO DELETE");
constexpr auto MSG_QUESTION_MARK = pstring("?");
constexpr auto MSG_UNDERLINE = pstring("--------");
constexpr auto MSG_NO_CHOICE = pstring("- NO");
constexpr auto MSG_YES_CHOICE = pstring("- YES");
// The space in front is part of the text and keeps the word apart from whatever stands right
// before it on the line.
constexpr auto MSG_DELETED = pstring(" DELETED");
constexpr auto MSG_LIBRARY_FULL = pstring("LIBRARY FULL");
constexpr auto MSG_MUST_DELETE = pstring("MUST DELETE TITLE");
// One text for the help pages, the list and the message screens. It has 25 characters, so from
// column 8 it ends at column 32; a new wording has to fit at all of these places.
constexpr auto MSG_PRESS_ANY_KEY = pstring("PRESS ANY KEY TO CONTINUE");
constexpr auto MSG_TOO_BIG = pstring("STORY IS TOO BIG FOR MEMORY");
constexpr auto MSG_TITLE_ENTER = pstring("PRESS ENTER TO CONTINUE");
// 16 characters in all: "TITLE:", two spaces and eight underscores. The Spanish label is one
// letter longer and has one underscore fewer, so it comes to the same width.
constexpr auto MSG_TITLE_LABEL = pstring("TITLE:  ________");
constexpr auto MSG_CHOOSE_TITLE = pstring("CHOOSE TITLE");
constexpr auto MSG_LIST_ENTER = pstring("PRESS ENTER TO CONTINUE");
constexpr auto MSG_NO_TITLES = pstring("NO TITLES SAVED");
// As many spaces as MSG_LIST_ENTER has characters, 23, so that written over that line it covers
// the whole of it. The two lengths have to change together.
constexpr auto MSG_BLANKS = pstring("                       ");
constexpr auto MSG_NOT_OPENED = pstring("THIS STORY CANNOT BE OPENED");
// 31 characters, which from not_saved_column 4 end at column 34 of the status line.
constexpr auto MSG_NOT_SAVED = pstring("STORY NOT SAVED - PRESS ANY KEY");
constexpr auto MSG_INSERT_ON = pstring("INSERT ON ");
// Ten spaces, the length of "INSERT ON " with its closing space. Both are placed from column 30
// and end at column 39, the last one, so the blank text covers the other completely and neither
// may grow.
constexpr auto MSG_INSERT_OFF = pstring("          ");
constexpr auto MSG_PAGE = pstring("PAGE   ");
constexpr auto MSG_PRINTER_OFF_LINE = pstring("THE PRINTER IS NOT ON LINE");
// Used on the printer screen alone, where the key leads back to the menu; the other screens say
// MSG_PRESS_ANY_KEY.
constexpr auto MSG_RETURN_TO_MENU = pstring("PRESS ANY KEY TO RETURN TO MENU");

// The title screen.
constexpr auto MSG_TITLE_LINE_1 = pstring("KIBO");
constexpr auto MSG_TITLE_LINE_2 = pstring("WRITE YOUR");
constexpr auto MSG_TITLE_LINE_3 = pstring("STORIES!");
constexpr auto MSG_CREDIT = pstring("2026 THE KIBO MAKERS");
constexpr auto MSG_BEGIN = pstring("PRESS ANY KEY TO BEGIN");

// The three lines stand four rows apart, at rows 6, 10 and 14, and the credit follows at row 18.
// Each column is chosen for its own text, so a new wording needs a new column too.
constexpr PlacedText TITLE_LINES[] = {
    {MSG_TITLE_LINE_1, {6, 14}},
    {MSG_TITLE_LINE_2, {10, 8}},
    {MSG_TITLE_LINE_3, {14, 10}},
};
// A table even for one line, because the prompt may take several: the Spanish set uses two.
constexpr PlacedText BEGIN_LINES[] = {{MSG_BEGIN, {20, 9}}};

// The help pages. Each text that stands at several places is one text.
constexpr auto MSG_HELP_HEADING = pstring("HELP");
constexpr auto MSG_PRESS = pstring("PRESS:");
constexpr auto MSG_INS = pstring("INS");
constexpr auto MSG_DEL = pstring("DEL");
// The first half of two sentences on help page 3. At row 8 it runs on into "TO ADD LETTERS.", at
// row 17 into "TO ERASE LETTERS.", so its wording has to suit both.
constexpr auto MSG_MOVE_THE_CURSOR = pstring("MOVE THE CURSOR WHERE YOU WANT");
constexpr auto MSG_HELP_CURSOR = pstring("THIS IS A CURSOR.");
constexpr auto MSG_HELP_SHOWS_WHERE = pstring("IT SHOWS WHERE YOU ARE WORKING.");
constexpr auto MSG_HELP_WHERE_TO_WORK = pstring("WHERE DO YOU WANT TO WORK?");
// 38 characters from column 2, so the full stop falls on column 39, the last of the 40. There is
// no room for one more letter.
constexpr auto MSG_HELP_USE_ARROWS = pstring("USE THE ARROW KEYS TO MOVE THE CURSOR.");
constexpr auto MSG_HELP_UP = pstring("UP");
constexpr auto MSG_HELP_DOWN = pstring("DOWN");
constexpr auto MSG_HELP_LEFT = pstring("LEFT");
constexpr auto MSG_HELP_RIGHT = pstring("RIGHT");
constexpr auto MSG_HELP_PUT_THE_CURSOR = pstring("PUT THE CURSOR WHERE YOU WANT TO WORK.");
constexpr auto MSG_HELP_SPECIAL_KEYS = pstring("SPECIAL KEYS");
constexpr auto MSG_HELP_ESC_USE = pstring("TO GO TO MENU");
constexpr auto MSG_HELP_ESC = pstring("ESC");
constexpr auto MSG_HELP_F1_USE = pstring("TO GET HELP");
constexpr auto MSG_HELP_F1 = pstring("F1");
constexpr auto MSG_HELP_F2_USE = pstring("TO CHANGE SCREEN COLOR");
constexpr auto MSG_HELP_F2 = pstring("F2");
constexpr auto MSG_HELP_F3_USE = pstring("TO CHANGE LETTER SIZE");
constexpr auto MSG_HELP_F3 = pstring("F3");
constexpr auto MSG_HELP_INS_USE = pstring("TO ADD A LETTER OR LETTERS.");
// The sentence goes on through the picture of a key: "PRESS", then the INS key frame at the end of
// the same row, then "AGAIN WHEN YOU ARE THROUGH." two rows further down.
constexpr auto MSG_HELP_INS_HOW = pstring("TO ADD LETTERS.  PRESS");
constexpr auto MSG_HELP_INS_AGAIN = pstring("AGAIN WHEN YOU ARE THROUGH.");
constexpr auto MSG_HELP_DEL_USE = pstring("TO DELETE LETTERS.");
constexpr auto MSG_HELP_DEL_HOW = pstring("TO ERASE LETTERS.  PRESS");
constexpr auto MSG_HELP_DEL_AGAIN = pstring("EACH TIME YOU WANT TO ERASE.");

// Rows and columns count from 0. The texts use the even rows from 2 to 24, which leaves one blank
// row between neighbours. The cursor text starts at column 11 because the drawn cursor bar takes
// columns 8 and 9 of the same row.
constexpr PlacedText HELP_1_TEXTS[] = {
    {MSG_HELP_HEADING, {2, 20}},
    {MSG_HELP_CURSOR, {6, 11}},
    {MSG_HELP_SHOWS_WHERE, {8, 4}},
    {MSG_HELP_WHERE_TO_WORK, {10, 7}},
    {MSG_HELP_USE_ARROWS, {12, 2}},
    {MSG_HELP_UP, {14, 18}},
    {MSG_HELP_DOWN, {16, 18}},
    {MSG_HELP_LEFT, {18, 18}},
    {MSG_HELP_RIGHT, {20, 18}},
    {MSG_HELP_PUT_THE_CURSOR, {22, 1}},
    {MSG_PRESS_ANY_KEY, {24, 8}},
};
// The cursor bar of page 1: the lower half of text row 6, columns 8 and 9,
// one column left of "THIS IS A CURSOR."
constexpr DrawPos HELP_CURSOR_DEMO_POS{1440, 16};

// Each key frame belongs to a label in HELP_2_TEXTS that stands one row lower and one column
// further right: the frame at {10, 8} holds "ESC" at {11, 9}, and the one at {19, 8} holds "F3" at
// {20, 9}. Move a frame and its label together.
constexpr PlacedPicture HELP_2_PICTURES[] = {
    {HELP_PICTURE, {1, 16}},
    {KEY_FRAME_PICTURE, {10, 8}},
    {KEY_FRAME_PICTURE, {13, 8}},
    {KEY_FRAME_PICTURE, {16, 8}},
    {KEY_FRAME_PICTURE, {19, 8}},
};
// Each use of a key shares the row of its label and starts at column 14, so the four lines form a
// column to the right of the frames. The frames are three rows apart, and so are these rows: 11,
// 14, 17 and 20.
constexpr PlacedText HELP_2_TEXTS[] = {
    {MSG_HELP_HEADING, {2, 20}},
    {MSG_HELP_SPECIAL_KEYS, {6, 14}},
    {MSG_PRESS, {8, 7}},
    {MSG_HELP_ESC_USE, {11, 14}},
    {MSG_HELP_ESC, {11, 9}},
    {MSG_HELP_F1_USE, {14, 14}},
    {MSG_HELP_F1, {14, 9}},
    {MSG_HELP_F2_USE, {17, 14}},
    {MSG_HELP_F2, {17, 9}},
    {MSG_HELP_F3_USE, {20, 14}},
    {MSG_HELP_F3, {20, 9}},
    {MSG_PRESS_ANY_KEY, {24, 8}},
};

// The frames keep the same offset to their labels as on page 2: {9, 31} holds "INS" at {10, 32}.
// Two frames stand at the left beside a paragraph, and two at the end of a line after "PRESS". The
// last one is at column 33 instead of 31 because "TO ERASE LETTERS.  PRESS" is two characters
// longer than "TO ADD LETTERS.  PRESS".
constexpr PlacedPicture HELP_3_PICTURES[] = {
    {HELP_PICTURE, {1, 16}},
    {KEY_FRAME_PICTURE, {5, 3}},
    {KEY_FRAME_PICTURE, {9, 31}},
    {KEY_FRAME_PICTURE, {14, 3}},
    {KEY_FRAME_PICTURE, {18, 33}},
};
// The page reads by position and not by the order of the entries: the second "INS" comes before
// the text on its left. That text covers columns 8 to 29 of row 10, and the label covers columns
// 32 to 34, which leaves room for the side of the frame between them.
constexpr PlacedText HELP_3_TEXTS[] = {
    {MSG_HELP_HEADING, {2, 20}},
    {MSG_PRESS, {4, 3}},
    {MSG_INS, {6, 4}},
    {MSG_HELP_INS_USE, {6, 8}},
    {MSG_MOVE_THE_CURSOR, {8, 8}},
    {MSG_INS, {10, 32}},
    {MSG_HELP_INS_HOW, {10, 8}},
    {MSG_HELP_INS_AGAIN, {12, 8}},
    {MSG_HELP_DEL_USE, {15, 8}},
    {MSG_DEL, {15, 4}},
    {MSG_MOVE_THE_CURSOR, {17, 8}},
    {MSG_DEL, {19, 34}},
    {MSG_HELP_DEL_HOW, {19, 8}},
    {MSG_HELP_DEL_AGAIN, {21, 8}},
    {MSG_PRESS_ANY_KEY, {24, 8}},
};

// The English set, screen by screen.
constexpr LanguageTexts ENGLISH{
    .program_name = KIBO_PROGRAM_NAME,
    .menu = screen_places::menu({MSG_MENU, MSG_HELP_CHOICE, MSG_WRITE_CHOICE, MSG_LIBRARY_CHOICE, MSG_PRINT_CHOICE,
                                  MSG_DELETE_CHOICE, MSG_QUIT_CHOICE, QUIT_PICTURE_EN}),
    .heading = screen_places::HEADING,
    .write_screen = screen_places::write_screen(MSG_WRITE_CHOICE, MSG_NEW_CHOICE, MSG_OLD_CHOICE),
    .print_screen = screen_places::print_screen(MSG_LITTLE_CHOICE, MSG_BIG_CHOICE),
    .delete_screen = screen_places::delete_screen({MSG_DELETE_QUESTION, MSG_QUESTION_MARK, MSG_UNDERLINE, MSG_NO_CHOICE,
                                                   MSG_YES_CHOICE, MSG_DELETED}),
    .title_screen =
        {
            .title_lines = TITLE_LINES,
            .msg_credit = {MSG_CREDIT, {18, 8}},
            .credit_symbol_at = {18, 6},
            .prompt_lines = BEGIN_LINES,
        },
    .title_entry = screen_places::title_entry(MSG_TITLE_ENTER, MSG_TITLE_LABEL),
    .list = screen_places::list(MSG_CHOOSE_TITLE, MSG_LIST_ENTER, MSG_BLANKS, {MSG_NO_TITLES, {8, 13}},
                                {MSG_PRESS_ANY_KEY, {16, 8}}),
    .status_line =
        {
            .msg_insert_on = MSG_INSERT_ON,
            .msg_insert_off = MSG_INSERT_OFF,
            .msg_page = MSG_PAGE,
            .insert_column_little = 30,
            .insert_column_big = 30,
            .msg_not_saved = MSG_NOT_SAVED,
            .not_saved_column = 4,
        },
    .messages =
        {
            .msg_library_full = {MSG_LIBRARY_FULL, {4, 14}},
            .msg_must_delete = {MSG_MUST_DELETE, {7, 11}},
            .msg_library_full_key = {MSG_PRESS_ANY_KEY, {11, 7}},
            .msg_too_big = {MSG_TOO_BIG, {8, 7}},
            .msg_too_big_key = {MSG_PRESS_ANY_KEY, {11, 8}},
            .msg_not_opened = {MSG_NOT_OPENED, {8, 7}},
            .msg_not_opened_key = {MSG_PRESS_ANY_KEY, {11, 8}},
        },
    .help =
        {
            .pages = {{
                {HELP_1_TEXTS, HELP_1_PICTURES, false},
                {HELP_2_TEXTS, HELP_2_PICTURES, true},
                {HELP_3_TEXTS, HELP_3_PICTURES, true},
            }},
            .cursor_demo_pos = HELP_CURSOR_DEMO_POS,
        },
    .printer = screen_places::printer(MSG_PRINTER_OFF_LINE, MSG_RETURN_TO_MENU),
    .rules =
        {
            .stored_big_font = STORED_BIG_FONT_EN,
            .big_font_glyphs = 96,
            .last_typed_code = 0x7E,
            .reading_rules = ReadingRules::ENGLISH,
        },
};

}  // namespace

// The one name through which other source files reach this set; the constants above are private to
// this file, which lets the Spanish set use the same names for its own. Both sets define TEXTS, so
// a program can link only one of them. The rules go with the texts: the big font has 96 glyphs,
// the number of codes from the space, 20h, through 7Fh, and the last code that can be typed is
// 7Eh.
const LanguageTexts& TEXTS = ENGLISH;

}  // namespace kibo
