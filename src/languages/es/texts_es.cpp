// SPDX-License-Identifier: GPL-3.0-or-later
// The Spanish language set. Letters outside ASCII are code page 437 codes:
// á A0h, é 82h, í A1h, ó A2h, ú A3h, ñ A4h, Ñ A5h, ¿ A8h and ¡ ADh. A hex
// escape runs on over every hex digit after it, so one followed by a letter
// a to f or a digit closes its literal and the text goes on in the next.
//
// Code page 437 has no capital A, I, O or U with an acute accent, so the texts
// in capitals are worded without them.
#include "artwork/help_pictures.h"
#include "artwork/pictures.h"
#include "languages/screen_places.h"
#include "state/language.h"

namespace kibo {
namespace {

// Gives the program its Spanish screen texts, with the cells where they stand, and offers them
// through TEXTS under the same names as the English set. Code that draws a screen can therefore
// stay the same for both languages, and what differs is data: wording, positions, fonts and
// reading rules. Spanish lines are often longer, so several sentences are split over two rows or
// start further left, and the positions here cannot be copied from the English file. Many lines
// end close to column 39, so count the characters before rewording one, with each hex escape as
// one character.
constexpr auto MSG_MENU = pstring("Men\xA3");
constexpr auto MSG_HELP_CHOICE = pstring("- AYUDA");
constexpr auto MSG_WRITE_CHOICE = pstring("- ESCRIBIR");
constexpr auto MSG_LIBRARY_CHOICE = pstring("- BIBLIOTECA");
constexpr auto MSG_PRINT_CHOICE = pstring("- IMPRIMIR");
constexpr auto MSG_DELETE_CHOICE = pstring("- BORRE");
constexpr auto MSG_QUIT_CHOICE = pstring("- PARE");
constexpr auto MSG_NEW_CHOICE = pstring("- NUEVA");
constexpr auto MSG_OLD_CHOICE = pstring("- VIEJA");
// The escape can stand inside the word because the O after it is not a hex digit.
constexpr auto MSG_LITTLE_CHOICE = pstring("- PEQUE\xA5O");
constexpr auto MSG_BIG_CHOICE = pstring("- GRANDE");
// This question carries both of its marks, the opening one as A8h and the closing one as a plain
// character, unlike the English question.
constexpr auto MSG_DELETE_QUESTION = pstring("\xA8QUIERES BORRAR?");
constexpr auto MSG_QUESTION_MARK = pstring("?");
constexpr auto MSG_UNDERLINE = pstring("--------");
constexpr auto MSG_NO_CHOICE = pstring("- No");
// Written with a small í, A1h, since there is no capital to use; "No" above it is in the same
// style.
constexpr auto MSG_YES_CHOICE = pstring("- S\xA1");
constexpr auto MSG_DELETED = pstring(" SE HA BORRADO");
constexpr auto MSG_LIBRARY_FULL = pstring("Biblioteca esta llena");
// A whole sentence that fits on the library-full screen.
constexpr auto MSG_MUST_DELETE = pstring("Es necesario borrar un t\xA1tulo");
// From column 2 its 35 characters end at column 36. Most places that show it use column 2, and
// help page 3 uses column 1.
constexpr auto MSG_PRESS_ANY_KEY = pstring("EMPUJE CUALQUIERA TECLA PARA SEGUIR");
constexpr auto MSG_TOO_BIG = pstring("La historia es muy grande para memoria");
constexpr auto MSG_TITLE_ENTER = pstring("Empuje \"Entre\" para seguir");
// One underscore fewer than in English, because "Título:" is one letter longer than "TITLE:"; both
// labels are 16 characters wide.
constexpr auto MSG_TITLE_LABEL = pstring("T\xA1tulo:  _______");
constexpr auto MSG_CHOOSE_TITLE = pstring("Escoja el t\xA1tulo");
constexpr auto MSG_LIST_ENTER = pstring("EMPUJE \"ENTRE\" PARA SEGUIR");
constexpr auto MSG_NO_TITLES = pstring("Ningunos t\xA1tulos retenidos");
// 26 spaces, as many as MSG_LIST_ENTER has characters with its quotation marks, so that the blank
// text covers that line from end to end.
constexpr auto MSG_BLANKS = pstring("                          ");
constexpr auto MSG_NOT_OPENED = pstring("No se puede abrir esta historia");
// 39 characters, which is why not_saved_column is 0 in this set: the text ends at column 38, and
// from the English column 4 it would run past the edge.
constexpr auto MSG_NOT_SAVED = pstring("HISTORIA NO GUARDADA - EMPUJE UNA TECLA");
constexpr auto MSG_INSERT_ON = pstring("LISTO INSERTE");
// 13 spaces, the length of "LISTO INSERTE", so the blank text covers all of it. The pair ends at
// column 35 when it starts at insert_column_little, 23, and at column 38 when it starts at
// insert_column_big, 26.
constexpr auto MSG_INSERT_OFF = pstring("             ");
constexpr auto MSG_PAGE = pstring("PAGINA   ");
constexpr auto MSG_PRINTER_OFF_LINE = pstring("la impresora no esta funcionando");

// The title screen: the name on the first line, Ñ on the third.
constexpr auto MSG_TITLE_LINE_1 = pstring("\xAD" "CON KIBO!");
constexpr auto MSG_TITLE_LINE_2 = pstring("ESCRIBE TUS");
constexpr auto MSG_TITLE_LINE_3 = pstring("SUE\xA5OS HOY");
constexpr auto MSG_CREDIT = pstring("2026 LOS CREADORES DE KIBO");
constexpr auto MSG_BEGIN = pstring("EMPUJE CAULQUIER TECLA PARA");
constexpr auto MSG_BEGIN_2 = pstring("COMENZAR");

// The same rows as in the English set, 6, 10 and 14, with columns chosen for these texts.
constexpr PlacedText TITLE_LINES[] = {
    {MSG_TITLE_LINE_1, {6, 12}},
    {MSG_TITLE_LINE_2, {10, 10}},
    {MSG_TITLE_LINE_3, {14, 10}},
};
// The prompt takes two rows here. To keep a blank row above it, the credit stands at row 17, one
// higher than in English: 17 for the credit, 18 empty, 19 and 20 for the prompt.
constexpr PlacedText BEGIN_LINES[] = {
    {MSG_BEGIN, {19, 7}},
    {MSG_BEGIN_2, {20, 16}},
};

// The help pages. Each text that stands at several places is one text.
constexpr auto MSG_HELP_HEADING = pstring("AYUDA");
constexpr auto MSG_PRESS = pstring("Empuje:");
constexpr auto MSG_INS = pstring("INS");
constexpr auto MSG_DEL = pstring("DEL");
constexpr auto MSG_PRESSED = pstring("Empuj\x82");
constexpr auto MSG_HELP_CURSOR = pstring("Este es un marcador.");
// The literal is split because the next letter, a, is a hex digit: in one piece the escape would
// be read as A4Ah, which does not fit in a character.
constexpr auto MSG_HELP_SHOWS_WHERE = pstring("Ense\xA4" "a donde estas trabajando.");
// Split for the same reason, since D is a hex digit and the escape would become A8Dh.
constexpr auto MSG_HELP_WHERE_TO_WORK = pstring("\xA8" "Donde quieres trabajar?");
constexpr auto MSG_HELP_MOVE_IT = pstring("mover el marcador.");
// The first half of a sentence that MSG_HELP_MOVE_IT, declared above it, finishes one row lower.
constexpr auto MSG_HELP_USE_ARROWS = pstring("Usa las teclas con las flechas para");
constexpr auto MSG_HELP_UP = pstring("Para arriba");
constexpr auto MSG_HELP_DOWN = pstring("Para abajo");
constexpr auto MSG_HELP_LEFT = pstring("Izquierda");
constexpr auto MSG_HELP_RIGHT = pstring("Derecha");
// 39 characters from column 1, so it ends on column 39, the last of the row.
constexpr auto MSG_HELP_PUT_THE_CURSOR = pstring("Ponga el marcador donde desea trabajar.");
constexpr auto MSG_HELP_SPECIAL_KEYS = pstring("Teclas especiales");
constexpr auto MSG_HELP_ESC_USE = pstring("Para ir al men\xA3");
constexpr auto MSG_HELP_ESC = pstring("ESC");
constexpr auto MSG_HELP_F1_USE = pstring("Para obtener ayuda");
constexpr auto MSG_HELP_F1 = pstring("F1");
// The second row of the text for F2; MSG_HELP_F2_USE stands above it on the screen, though it is
// declared after it. The F3 pair is arranged in the same way.
constexpr auto MSG_HELP_F2_USE_2 = pstring("de la pantalla");
constexpr auto MSG_HELP_F2_USE = pstring("Para cambiar el color");
constexpr auto MSG_HELP_F2 = pstring("F2");
constexpr auto MSG_HELP_F3_USE_2 = pstring("de las letras");
constexpr auto MSG_HELP_F3_USE = pstring("Para cambiar el tama\xA4o");
constexpr auto MSG_HELP_F3 = pstring("F3");
constexpr auto MSG_HELP_INS_USE = pstring("Para introducir una letra o");
constexpr auto MSG_HELP_INS_MOVE = pstring("letras. Mueve el marcador donde");
constexpr auto MSG_HELP_INS_WHERE = pstring("quieras introducir las letras.");
constexpr auto MSG_HELP_INS_AGAIN = pstring("cuando termines.");
constexpr auto MSG_HELP_DEL_USE = pstring("Para borrar letras. Mueve el");
// 35 characters from column 5, ending on column 39. The sentence runs on into MSG_HELP_DEL_HOW,
// two rows further down.
constexpr auto MSG_HELP_DEL_MOVE = pstring("marcador a donde quieras borrar las");
// A text of its own because a picture stands in the middle of the line: "letras. Empujé la tecla",
// the DEL key frame, then "cada", and the next text row continues with "vez que quieras borrar".
constexpr auto MSG_HELP_DEL_EACH = pstring("cada");
constexpr auto MSG_HELP_DEL_HOW = pstring("letras. Empuj\x82 la tecla");
constexpr auto MSG_HELP_DEL_AGAIN = pstring("vez que quieras borrar");

// The sentence about the arrow keys needs rows 11 and 12, so the three texts before it stand one
// row higher than in English, at 5, 7 and 9. That leaves the four directions on the same rows in
// both languages, 14 to 20. The entry for row 12 comes before the one for row 11, and it is the
// position that decides how the page reads.
constexpr PlacedText HELP_1_TEXTS[] = {
    {MSG_HELP_HEADING, {2, 20}},
    {MSG_HELP_CURSOR, {5, 11}},
    {MSG_HELP_SHOWS_WHERE, {7, 4}},
    {MSG_HELP_WHERE_TO_WORK, {9, 7}},
    {MSG_HELP_MOVE_IT, {12, 2}},
    {MSG_HELP_USE_ARROWS, {11, 2}},
    {MSG_HELP_UP, {14, 18}},
    {MSG_HELP_DOWN, {16, 18}},
    {MSG_HELP_LEFT, {18, 18}},
    {MSG_HELP_RIGHT, {20, 18}},
    {MSG_HELP_PUT_THE_CURSOR, {22, 1}},
    {MSG_PRESS_ANY_KEY, {24, 2}},
};
// The cursor bar of page 1: the lower half of text row 5, columns 8 and 9,
// beside "Este es un marcador." (8 pixel rows above the English one).
constexpr DrawPos HELP_CURSOR_DEMO_POS{1120, 16};

// The last step between frames is four rows instead of three, from 15 to 19, because the text for
// F2 fills rows 16 and 17. As in English, a label stands one row lower and one column further
// right than its frame: {9, 7} holds "ESC" at {10, 8}.
constexpr PlacedPicture HELP_2_PICTURES[] = {
    {HELP_PICTURE, {1, 16}},
    {KEY_FRAME_PICTURE, {9, 7}},
    {KEY_FRAME_PICTURE, {12, 7}},
    {KEY_FRAME_PICTURE, {15, 7}},
    {KEY_FRAME_PICTURE, {19, 7}},
};
// The uses start at column 13, and those of F2 and F3 take two rows each: 16 and 17, then 20 and
// 21. A label shares the row of the first line of its text.
constexpr PlacedText HELP_2_TEXTS[] = {
    {MSG_HELP_HEADING, {2, 20}},
    {MSG_HELP_SPECIAL_KEYS, {5, 14}},
    {MSG_PRESS, {7, 7}},
    {MSG_HELP_ESC_USE, {10, 13}},
    {MSG_HELP_ESC, {10, 8}},
    {MSG_HELP_F1_USE, {13, 13}},
    {MSG_HELP_F1, {13, 8}},
    {MSG_HELP_F2_USE_2, {17, 13}},
    {MSG_HELP_F2_USE, {16, 13}},
    {MSG_HELP_F2, {16, 8}},
    {MSG_HELP_F3_USE_2, {21, 13}},
    {MSG_HELP_F3_USE, {20, 13}},
    {MSG_HELP_F3, {20, 8}},
    {MSG_PRESS_ANY_KEY, {24, 2}},
};

// The frames at column 0 stand beside a paragraph; the other two stand inside a line of text. Each
// must stay one row above and one column left of its label, as {11, 11} does for "INS" at {12,
// 12}.
constexpr PlacedPicture HELP_3_PICTURES[] = {
    {HELP_PICTURE, {1, 16}},
    {KEY_FRAME_PICTURE, {5, 0}},
    {KEY_FRAME_PICTURE, {11, 11}},
    {KEY_FRAME_PICTURE, {14, 0}},
    {KEY_FRAME_PICTURE, {18, 29}},
};
// Row 12 is put together from three texts around a frame: "Empujé" fills columns 5 to 10, the
// frame starts at 11 with "INS" at 12 to 14, and "cuando termines." starts at 16. Row 19 is built
// the same way, with the frame at 29 between "tecla" and "cada" at 34. A longer first part would
// run into the picture.
constexpr PlacedText HELP_3_TEXTS[] = {
    {MSG_HELP_HEADING, {2, 20}},
    {MSG_PRESS, {3, 1}},
    {MSG_INS, {6, 1}},
    {MSG_HELP_INS_USE, {6, 5}},
    {MSG_HELP_INS_MOVE, {8, 5}},
    {MSG_INS, {12, 12}},
    {MSG_HELP_INS_WHERE, {10, 5}},
    {MSG_HELP_INS_AGAIN, {12, 16}},
    {MSG_PRESSED, {12, 5}},
    {MSG_HELP_DEL_USE, {15, 5}},
    {MSG_DEL, {15, 1}},
    {MSG_HELP_DEL_MOVE, {17, 5}},
    {MSG_DEL, {19, 30}},
    {MSG_HELP_DEL_EACH, {19, 34}},
    {MSG_HELP_DEL_HOW, {19, 5}},
    {MSG_HELP_DEL_AGAIN, {21, 5}},
    {MSG_PRESS_ANY_KEY, {24, 1}},
};

// The press-any-key line is 35 characters: on the message screens it stands
// at column 2, as on the other Spanish screens, and the long texts move left
// so that each ends inside the 40 columns.
constexpr CellPos MESSAGE_KEY_AT{11, 2};

// The set fills the same fields as the English one but brings its own quit picture, big font and
// reading rules. The font's 142 glyphs equal the number of codes from the space, 20h, through ADh,
// and ADh, the opening exclamation mark, is also last_typed_code; the two values belong together
// and to the font. The printer screen uses the general press-any-key text, where English has one
// of its own.
constexpr LanguageTexts SPANISH{
    .program_name = KIBO_PROGRAM_NAME,
    .menu = screen_places::menu({MSG_MENU, MSG_HELP_CHOICE, MSG_WRITE_CHOICE, MSG_LIBRARY_CHOICE, MSG_PRINT_CHOICE,
                                  MSG_DELETE_CHOICE, MSG_QUIT_CHOICE, QUIT_PICTURE_ES}),
    .heading = screen_places::HEADING,
    .write_screen = screen_places::write_screen(MSG_WRITE_CHOICE, MSG_NEW_CHOICE, MSG_OLD_CHOICE),
    .print_screen = screen_places::print_screen(MSG_LITTLE_CHOICE, MSG_BIG_CHOICE),
    .delete_screen = screen_places::delete_screen({MSG_DELETE_QUESTION, MSG_QUESTION_MARK, MSG_UNDERLINE, MSG_NO_CHOICE,
                                                   MSG_YES_CHOICE, MSG_DELETED}),
    .title_screen =
        {
            .title_lines = TITLE_LINES,
            .msg_credit = {MSG_CREDIT, {17, 8}},
            .credit_symbol_at = {17, 6},
            .prompt_lines = BEGIN_LINES,
        },
    .title_entry = screen_places::title_entry(MSG_TITLE_ENTER, MSG_TITLE_LABEL),
    .list = screen_places::list(MSG_CHOOSE_TITLE, MSG_LIST_ENTER, MSG_BLANKS, {MSG_NO_TITLES, {8, 6}},
                                {MSG_PRESS_ANY_KEY, {16, 2}}),
    .status_line =
        {
            .msg_insert_on = MSG_INSERT_ON,
            .msg_insert_off = MSG_INSERT_OFF,
            .msg_page = MSG_PAGE,
            .insert_column_little = 23,
            .insert_column_big = 26,
            .msg_not_saved = MSG_NOT_SAVED,
            .not_saved_column = 0,
        },
    .messages =
        {
            .msg_library_full = {MSG_LIBRARY_FULL, {4, 14}},
            .msg_must_delete = {MSG_MUST_DELETE, {7, 6}},
            .msg_library_full_key = {MSG_PRESS_ANY_KEY, MESSAGE_KEY_AT},
            .msg_too_big = {MSG_TOO_BIG, {8, 1}},
            .msg_too_big_key = {MSG_PRESS_ANY_KEY, MESSAGE_KEY_AT},
            .msg_not_opened = {MSG_NOT_OPENED, {8, 4}},
            .msg_not_opened_key = {MSG_PRESS_ANY_KEY, MESSAGE_KEY_AT},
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
    .printer = screen_places::printer(MSG_PRINTER_OFF_LINE, MSG_PRESS_ANY_KEY),
    .rules =
        {
            .stored_big_font = STORED_BIG_FONT_ES,
            .big_font_glyphs = 142,
            .last_typed_code = 0xAD,
            .reading_rules = ReadingRules::SPANISH,
        },
};

}  // namespace

// Binds the shared name to the Spanish set, so choosing the language means choosing which of the
// two files is linked. The reference needs no start-up code, because SPANISH is a constant, and it
// stays valid for the whole run.
const LanguageTexts& TEXTS = SPANISH;

}  // namespace kibo
