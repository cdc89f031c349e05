// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main menu and the screens it opens (WRITE, the headings, PRINT,
// DELETE, title entry, the library list's prompts, the printer error screen)
// put their texts and pictures. Both languages' words fit these places, so
// both sets take them from here; a language whose words did not fit would
// give its own.
#pragma once

#include "artwork/pictures.h"
#include "state/language.h"

namespace kibo::screen_places {

// The menu's words in the language, in MenuItem order after the heading.
struct MenuWords {
    PString menu, help_choice, write_choice, library_choice, print_choice, delete_choice, quit_choice;
    Picture quit_picture;  // the stop sign is lettered in the language
};

constexpr LanguageTexts::Menu menu(const MenuWords& w) {
    return {
        .msg_menu = {w.menu, {4, 19}},
        .menu_picture = {MENU_PICTURE, {3, 14}},
        .msg_help_choice = {w.help_choice, {10, 6}},
        .msg_write_choice = {w.write_choice, {15, 6}},
        .msg_library_choice = {w.library_choice, {20, 6}},
        .msg_print_choice = {w.print_choice, {10, 28}},
        .msg_delete_choice = {w.delete_choice, {15, 28}},
        .msg_quit_choice = {w.quit_choice, {20, 28}},
        .help_picture = {HELP_PICTURE, {9, 2}},
        .write_picture = {WRITE_PICTURE, {14, 2}},
        .library_picture = {LIBRARY_PICTURE, {19, 2}},
        .print_picture = {PRINT_PICTURE, {9, 23}},
        .delete_picture = {DELETE_PICTURE, {14, 23}},
        .quit_picture = {w.quit_picture, {19, 23}},
    };
}

constexpr LanguageTexts::Heading HEADING{.label_at = {4, 17}, .picture_at = {3, 15}};

constexpr LanguageTexts::WriteScreen write_screen(PString write, PString new_choice, PString old_choice) {
    return {
        .msg_write_heading = {write, {5, 17}},
        .write_picture = {WRITE_PICTURE, {4, 15}},
        .msg_new_choice = {new_choice, {12, 18}},
        .msg_old_choice = {old_choice, {17, 18}},
        .new_picture = {NEW_PICTURE, {11, 14}},
        .old_picture = {OLD_PICTURE, {16, 14}},
    };
}

constexpr LanguageTexts::PrintScreen print_screen(PString little, PString big) {
    return {.msg_little_choice = {little, {10, 17}}, .msg_big_choice = {big, {13, 17}}};
}

struct DeleteWords {
    PString question, question_mark, underline, no, yes, deleted;
};

constexpr LanguageTexts::DeleteScreen delete_screen(const DeleteWords& w) {
    return {
        .msg_delete_question = {w.question, {11, 10}},
        .title_at = {13, 20},
        .msg_question_mark = w.question_mark,
        .msg_underline = w.underline,
        .msg_no_choice = {w.no, {15, 18}},
        .msg_yes_choice = {w.yes, {17, 18}},
        .deleted_title_at = {20, 16},
        .msg_deleted = w.deleted,
    };
}

constexpr LanguageTexts::TitleEntry title_entry(PString enter, PString label) {
    return {.msg_title_enter = {enter, {20, 9}}, .msg_title_label = {label, {14, 4}}};
}

// The list's two prompts; the screen of an empty library is the language's.
constexpr LanguageTexts::List list(PString choose_title, PString list_enter, PString blanks,
                                   const PlacedText& no_titles, const PlacedText& no_titles_key) {
    return {
        .msg_choose_title = {choose_title, {21, 14}},
        .msg_list_enter = {list_enter, {23, 9}},
        .msg_blanks = blanks,
        .msg_no_titles = no_titles,
        .msg_no_titles_key = no_titles_key,
    };
}

constexpr LanguageTexts::Printer printer(PString off_line, PString key_line) {
    return {.msg_printer_off_line = {off_line, {12, 4}}, .msg_return_to_menu = {key_line, {15, 2}}};
}

}  // namespace kibo::screen_places
