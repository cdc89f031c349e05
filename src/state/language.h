// SPDX-License-Identifier: GPL-3.0-or-later
// The language set a build is made with: every text the program draws,
// grouped by the screen that draws it, with where each stands (and the
// pictures of the main menu, its screens and the help pages), so that a
// language may place them differently; and the language's rules (the big
// font's range, the typed codes, the reading rule of story files). A text that
// one language has and the other lacks has its place here all the same: a list
// of lines may be shorter, and a text may be another of the set's own.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "state/types.h"

namespace kibo {

struct PlacedText {
    PString text;
    CellPos at;
};

struct PlacedPicture {
    Picture picture;
    CellPos at;
};

// How a story file's bytes become the story's characters.
enum class ReadingRules : uint8_t {
    ENGLISH,  // drop 0Ah, 1Ah, A0h, 8Ah and 8Dh with the byte after it; clear bit 7
    SPANISH,  // drop 0Ah and 1Ah, and 8Dh with a 0Ah right after it; keep the rest
};

// One help page: its texts and its pictures, each list in drawing order.
struct HelpPage {
    std::span<const PlacedText> texts;
    std::span<const PlacedPicture> pictures;
    bool pictures_first;  // pages 2 and 3 draw the key frames before the key names
};
constexpr int HELP_PAGE_COUNT = 3;

struct LanguageTexts {
    // The program's name in what it writes to standard error: the build's.
    const char* program_name;

    // The main menu: its heading beside its picture, and the six choices,
    // each label beside its picture. A picture's right-hand column reaches
    // its label's dash; the labels are drawn after the pictures.
    struct Menu {
        PlacedText msg_menu;
        PlacedPicture menu_picture;
        PlacedText msg_help_choice, msg_write_choice, msg_library_choice;
        PlacedText msg_print_choice, msg_delete_choice, msg_quit_choice;
        PlacedPicture help_picture, write_picture, library_picture;
        PlacedPicture print_picture, delete_picture;
        PlacedPicture quit_picture;  // the stop sign is lettered in the language
    } menu;

    // The heading of the screens that NEW, OLD, LIBRARY, PRINT and DELETE
    // open: the choice's label (without its menu place) at label_at, the
    // choice's picture at picture_at.
    struct Heading {
        CellPos label_at, picture_at;
    } heading;

    // WRITE: its heading (WRITE's label and picture a row lower than the
    // other headings), then NEW and OLD, each label beside its picture.
    struct WriteScreen {
        PlacedText msg_write_heading;
        PlacedPicture write_picture;
        PlacedText msg_new_choice, msg_old_choice;
        PlacedPicture new_picture, old_picture;
    } write_screen;

    // PRINT's letter sizes: LITTLE, and BIG in big letters.
    struct PrintScreen {
        PlacedText msg_little_choice, msg_big_choice;
    } print_screen;

    // DELETE: the question, the title on the row below it with as many
    // dashes under it and the mark after it, then NO and YES; after YES the
    // title again and the word that it is deleted. A title is centred on the
    // column of its place: it starts half its length (rounded down) to the
    // left of it, and the text after it as far to the right of the next one.
    struct DeleteScreen {
        PlacedText msg_delete_question;
        CellPos title_at;
        PString msg_question_mark, msg_underline;
        PlacedText msg_no_choice, msg_yes_choice;
        CellPos deleted_title_at;
        PString msg_deleted;
    } delete_screen;

    // The title screen: the program's name in big letters on three lines, the
    // credit line after its symbol, and the prompt (one line in English, two in
    // Spanish).
    struct TitleScreen {
        std::span<const PlacedText> title_lines;
        PlacedText msg_credit;
        CellPos credit_symbol_at;
        std::span<const PlacedText> prompt_lines;  // MSG_BEGIN, then MSG_BEGIN_2 where there is one
    } title_screen;

    // Title entry: the prompt and the big label left of the field.
    struct TitleEntry {
        PlacedText msg_title_enter;
        PlacedText msg_title_label;  // in big letters
    } title_entry;

    // The library list, and its screen when no story is saved, where the
    // blanks wipe the list's two lines at their places.
    struct List {
        PlacedText msg_choose_title, msg_list_enter;
        PString msg_blanks;  // as long as the longer of the two lines it wipes
        PlacedText msg_no_titles, msg_no_titles_key;
    } list;

    // The editor's status line on row 24, and the message that takes its place
    // when a story could not be saved.
    struct StatusLine {
        PString msg_insert_on, msg_insert_off, msg_page;
        uint8_t insert_column_little, insert_column_big;
        PString msg_not_saved;
        uint8_t not_saved_column;
    } status_line;

    // The message screens and where each language's lines fit.
    struct Messages {
        PlacedText msg_library_full, msg_must_delete, msg_library_full_key;
        PlacedText msg_too_big, msg_too_big_key;
        PlacedText msg_not_opened, msg_not_opened_key;  // a story file that is there but cannot be read
    } messages;

    // The help pages, and where page 1 shows the cursor.
    struct Help {
        std::array<HelpPage, HELP_PAGE_COUNT> pages;
        DrawPos cursor_demo_pos;
    } help;

    // The printer error screen: its second line is MSG_RETURN_TO_MENU in
    // English and the general MSG_PRESS_ANY_KEY in Spanish.
    struct Printer {
        PlacedText msg_printer_off_line;
        PlacedText msg_return_to_menu;
    } printer;

    // What else the language decides.
    struct Rules {
        const uint8_t* stored_big_font;  // 48 bytes a glyph from 20h
        uint16_t big_font_glyphs;
        uint8_t last_typed_code;  // the editor stores codes from 20h to this one
        ReadingRules reading_rules;
    } rules;
};

// The set this build was made with (defined once in each language library).
extern const LanguageTexts& TEXTS;

}  // namespace kibo
