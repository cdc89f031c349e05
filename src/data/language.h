// The language set a build is made with: every text the program draws, where
// the languages place them differently, and the language's rules.
#pragma once

#include <cstdint>
#include <span>

#include "screen/types.h"

namespace kibo {

struct PlacedText {
    PString text;
    CellPos at;
};

struct LanguageTexts {
    // Main menu and its screens.
    PString msg_menu;
    PString msg_help_choice, msg_write_choice, msg_library_choice;
    PString msg_print_choice, msg_delete_choice, msg_quit_choice;
    PString msg_new_choice, msg_old_choice;
    PString msg_little_choice, msg_big_choice;
    PString msg_delete_question, msg_question_mark, msg_underline;
    PString msg_no_choice, msg_yes_choice, msg_deleted;
    PlacedText msg_library_full, msg_must_delete;
    PlacedText msg_press_any_key_full;   // library-full screen
    PlacedText msg_too_big;
    PlacedText msg_press_any_key_too_big;
    PString msg_press_any_key;
    // Title entry and library list.
    PString msg_title_enter, msg_title_label;
    PString msg_choose_title, msg_list_enter;
    PlacedText msg_no_titles, msg_no_titles_key;
    PString msg_blanks;
    // A story file that is there but cannot be read (menu screen), and a story
    // that could not be saved (the editor's status line, row 24).
    PlacedText msg_not_opened, msg_not_opened_key;
    PlacedText msg_not_saved;
    // Editor status line.
    PString msg_insert_on, msg_insert_off, msg_page;
    uint8_t insert_column_little, insert_column_big;
    // Big font: the stored form (48 bytes a glyph from 20h) and its last code.
    const uint8_t* stored_big_font;
    uint16_t big_font_glyphs;
    uint8_t last_typed_code;   // 7Eh English, ADh Spanish
    bool spanish_reading_rules;
    const uint8_t* quit_picture;
};

// The set this build was made with (defined once in each language library).
extern const LanguageTexts& TEXTS;

}  // namespace kibo
