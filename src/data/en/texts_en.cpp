// The English language set.
#include "data/pictures.h"
#include "state/language.h"

namespace kibo {
namespace {

// These constants have internal linkage, so other source files reach them through the fields of
// ENGLISH, by way of TEXTS. A text whose position is given there is placed for its present length:
// a new wording needs its column checked too.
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
// The question is held without its mark, which is the separate MSG_QUESTION_MARK, so something can
// stand between the two.
constexpr auto MSG_DELETE_QUESTION = pstring("DO YOU WANT TO DELETE");
constexpr auto MSG_QUESTION_MARK = pstring("?");
constexpr auto MSG_UNDERLINE = pstring("--------");
constexpr auto MSG_NO_CHOICE = pstring("- NO");
constexpr auto MSG_YES_CHOICE = pstring("- YES");
// The leading space keeps the word apart from whatever is drawn right before it.
constexpr auto MSG_DELETED = pstring(" DELETED");
// 12 characters placed at column 14, which leaves 14 cells on either side of a 40-column row.
constexpr auto MSG_LIBRARY_FULL = pstring("LIBRARY FULL");
constexpr auto MSG_MUST_DELETE = pstring("MUST DELETE TITLE");
// One text serves several screens, each with its own cell in ENGLISH: row 16 under the empty list,
// row 11 under the library and story messages. A change of wording here shows on all of them.
constexpr auto MSG_PRESS_ANY_KEY = pstring("PRESS ANY KEY TO CONTINUE");
constexpr auto MSG_TOO_BIG = pstring("STORY IS TOO BIG FOR MEMORY");
constexpr auto MSG_TITLE_ENTER = pstring("PRESS ENTER TO CONTINUE");
// The eight underscores begin 8 characters into the label (six for the word and its colon, two
// spaces), so a longer or shorter word moves them.
constexpr auto MSG_TITLE_LABEL = pstring("TITLE:  ________");
constexpr auto MSG_CHOOSE_TITLE = pstring("CHOOSE TITLE");
constexpr auto MSG_LIST_ENTER = pstring("PRESS ENTER TO CONTINUE");
constexpr auto MSG_NO_TITLES = pstring("NO TITLES SAVED");
// As wide as MSG_LIST_ENTER, 23 characters, so it can blank that text completely; keep the two
// lengths equal.
constexpr auto MSG_BLANKS = pstring("                       ");
constexpr auto MSG_NOT_OPENED = pstring("THIS STORY CANNOT BE OPENED");
// 31 characters from column 4 reach column 34, so the text runs over the first cells of the insert
// indicator, which starts at column 30.
constexpr auto MSG_NOT_SAVED = pstring("STORY NOT SAVED - PRESS ANY KEY");
constexpr auto MSG_INSERT_ON = pstring("INSERT ON ");
// Ten blanks, the length of MSG_INSERT_ON with its trailing space: drawn at the same column, they
// wipe the whole indicator. A shorter string would leave letters behind.
constexpr auto MSG_INSERT_OFF = pstring("          ");
// The three trailing blanks belong to the text, so drawing it also clears the three cells after
// the word.
constexpr auto MSG_PAGE = pstring("PAGE   ");
constexpr auto MSG_PRINTER_OFF_LINE = pstring("THE PRINTER IS NOT ON LINE");
constexpr auto MSG_RETURN_TO_MENU = pstring("PRESS ANY KEY TO RETURN TO MENU");

// The title screen and the help pages fill in
// their texts and tables when those screens are built; until then their
// places here are empty and nothing draws them.
constexpr LanguageTexts ENGLISH{
    .program_name = KIBO_PROGRAM_NAME,
    .menu =
        {
            .msg_menu = MSG_MENU,
            .msg_help_choice = MSG_HELP_CHOICE,
            .msg_write_choice = MSG_WRITE_CHOICE,
            .msg_library_choice = MSG_LIBRARY_CHOICE,
            .msg_print_choice = MSG_PRINT_CHOICE,
            .msg_delete_choice = MSG_DELETE_CHOICE,
            .msg_quit_choice = MSG_QUIT_CHOICE,
            .msg_new_choice = MSG_NEW_CHOICE,
            .msg_old_choice = MSG_OLD_CHOICE,
            .msg_little_choice = MSG_LITTLE_CHOICE,
            .msg_big_choice = MSG_BIG_CHOICE,
            .msg_delete_question = MSG_DELETE_QUESTION,
            .msg_question_mark = MSG_QUESTION_MARK,
            .msg_underline = MSG_UNDERLINE,
            .msg_no_choice = MSG_NO_CHOICE,
            .msg_yes_choice = MSG_YES_CHOICE,
            .msg_deleted = MSG_DELETED,
            .quit_picture = QUIT_PICTURE_EN,
        },
    .title_screen = {},
    .title_entry =
        {
            .msg_title_enter = MSG_TITLE_ENTER,
            .msg_title_label = MSG_TITLE_LABEL,
        },
    .list =
        {
            .msg_choose_title = MSG_CHOOSE_TITLE,
            .msg_list_enter = MSG_LIST_ENTER,
            .msg_blanks = MSG_BLANKS,
            .msg_no_titles = {MSG_NO_TITLES, {8, 13}},
            .msg_no_titles_key = {MSG_PRESS_ANY_KEY, {16, 8}},
        },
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
            .msg_press_any_key = MSG_PRESS_ANY_KEY,
            .msg_library_full = {MSG_LIBRARY_FULL, {4, 14}},
            .msg_must_delete = {MSG_MUST_DELETE, {7, 11}},
            .msg_library_full_key = {MSG_PRESS_ANY_KEY, {11, 7}},
            .msg_too_big = {MSG_TOO_BIG, {8, 7}},
            .msg_too_big_key = {MSG_PRESS_ANY_KEY, {11, 8}},
            .msg_not_opened = {MSG_NOT_OPENED, {8, 7}},
            .msg_not_opened_key = {MSG_PRESS_ANY_KEY, {11, 8}},
        },
    .help = {},
    .printer =
        {
            .msg_printer_off_line = MSG_PRINTER_OFF_LINE,
            .msg_return_to_menu = MSG_RETURN_TO_MENU,
        },
    .rules =
        {
            .stored_big_font = STORED_BIG_FONT_EN,
            .big_font_glyphs = 96,
            .last_typed_code = 0x7E,
            .reading_rules = ReadingRules::ENGLISH,
        },
};

}  // namespace

// Gives the file-local ENGLISH a name that other files can link to. The reference is bound at
// compile time, so it can be used even while other files' globals are being initialized. A program
// can link just one definition of TEXTS, hence one language set.
const LanguageTexts& TEXTS = ENGLISH;

}  // namespace kibo
