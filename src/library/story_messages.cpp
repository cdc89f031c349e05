// The short messages of the story files' failures: a story that cannot be
// opened (on the menu's graphics screen) and one that could not be saved (on
// the editor's status line, in either letter size), and the reason of a
// failed save as a line for standard error.
#include <cstdio>

#include "data/language.h"
#include "library/story_files.h"
#include "pc/bios/keyboard.h"
#include "pc/bios/video.h"
#include "pc/dos/dos.h"
#include "pc/memory.h"
#include "screen/keyboard_hook.h"
#include "screen/screen.h"
#include "shell/data_area.h"

namespace kibo {
namespace {

constexpr uint8_t STATUS_COLOUR = 2;  // the BIG status line's colour
constexpr uint8_t GRID_COLUMNS = 40;
constexpr uint8_t BLANK = ' ';

// One character of the status row: through the BIOS in colour 2 on the
// graphics screen, into the cell's character byte on the text screen (its
// attribute stays, so the colours are the editor's).
void put_status_char(DataArea& d, uint8_t row, uint8_t column, uint8_t code) {
    if (d.screen.letter_size == LetterSize::BIG) {
        pc::bios::set_cursor_position(d.m, 0, row, column);
        pc::bios::write_char(d.m, code, 0, STATUS_COLOUR, 1);
    } else {
        pc::memory::screen(d.m)[size_t(row) * 80 + size_t(column) * 2] = code;
    }
}

void blank_status_row(DataArea& d, uint8_t row) {
    for (uint8_t column = 0; column < GRID_COLUMNS; ++column) put_status_char(d, row, column, BLANK);
}

void wait_for_any_key(DataArea& d) {
    wait_key_release(d);
    pc::bios::read_key(d.m);
}

const char* dos_error_name(uint16_t code) {
    switch (code) {
    case 0: return "fewer bytes written than asked, the disk may be full";
    case pc::dos::ERROR_FILE_NOT_FOUND: return "file not found";
    case pc::dos::ERROR_PATH_NOT_FOUND: return "the story folder is not there";
    case pc::dos::ERROR_TOO_MANY_OPEN_FILES: return "too many open files";
    case pc::dos::ERROR_ACCESS_DENIED: return "access denied (a read-only file or folder)";
    case pc::dos::ERROR_INVALID_HANDLE: return "invalid handle";
    case pc::dos::ERROR_WRITE_FAULT: return "write fault, the disk may be full";
    default: return "DOS error";
    }
}

const char* step_name(SaveStep step) {
    switch (step) {
    case SaveStep::CREATE: return "the file cannot be created";
    case SaveStep::WRITE: return "writing failed";
    case SaveStep::CLOSE: return "the file could not be completed";
    case SaveStep::NONE: break;
    }
    return "";
}

}  // namespace

void show_not_opened(DataArea& d) {
    clear_screen(d);
    draw_text(d, TEXTS.msg_not_opened.text, TEXTS.msg_not_opened.at);
    draw_text(d, TEXTS.msg_not_opened_key.text, TEXTS.msg_not_opened_key.at);
    wait_for_any_key(d);
}

void show_not_saved(DataArea& d) {
    const PlacedText& message = TEXTS.msg_not_saved;
    blank_status_row(d, message.at.row);
    for (uint8_t i = 0; i < message.text[0] && message.at.column + i < GRID_COLUMNS; ++i)
        put_status_char(d, message.at.row, uint8_t(message.at.column + i), message.text[i + 1]);
    wait_for_any_key(d);
    // The row is left blank: the editor draws its status line anew.
    blank_status_row(d, message.at.row);
}

const char* last_save_error(DataArea& d) {
    auto& text = d.library.save_failure_text;
    const SaveFailure& failure = d.library.save_failure;
    if (failure.step == SaveStep::NONE) {
        text[0] = '\0';
    } else if (failure.dos_error == 0) {
        std::snprintf(text.data(), text.size(), "%s: %s: %s", d.library.story_file_name.data(),
                      step_name(failure.step), dos_error_name(0));
    } else {
        std::snprintf(text.data(), text.size(), "%s: %s: %s (DOS error %02Xh)", d.library.story_file_name.data(),
                      step_name(failure.step), dos_error_name(failure.dos_error), unsigned(failure.dos_error));
    }
    return text.data();
}

}  // namespace kibo
