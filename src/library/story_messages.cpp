// SPDX-License-Identifier: GPL-3.0-or-later
// The short messages of the story files' failures: a story that cannot be
// opened (on the menu's graphics screen) and one that could not be saved (on
// the editor's status line, in either letter size), and the reasons of
// failed saves, loads and searches as lines for standard error.
#include "library/story_messages.h"

#include <cstdio>

#include "drawing/screen.h"
#include "keyboard/keyboard_hook.h"
#include "pc/dos/dos.h"
#include "state/colours.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

constexpr auto STATUS_ROW_BLANKS = pstring("                                        ");

uint8_t scheme_attribute(const DataArea& d) { return SCHEME_ATTRIBUTES[d.screen.colour_scheme & 3]; }

// The status row blank; in LITTLE letters in the scheme's own attribute, as
// the editor's screen has it between the page label and the insert indicator.
void blank_status_row(DataArea& d) { put_status_text(d, STATUS_ROW_BLANKS, 0, scheme_attribute(d)); }

// `text` on standard error, its control characters (00h-1Fh, 7Fh) as
// escapes and the rest, UTF-8 included, as it stands; the caller holds the
// stream's lock.
void put_escaped(const char* text) {
    for (const char* p = text; *p != '\0';) {
        const char* run = p;
        while (uint8_t(*p) >= 0x20 && uint8_t(*p) != 0x7F) ++p;
        std::fwrite(run, 1, size_t(p - run), stderr);
        if (*p == '\0') break;
        const uint8_t c = uint8_t(*p++);
        if (c == '\n') std::fputs("\\n", stderr);
        else if (c == '\r') std::fputs("\\r", stderr);
        else if (c == '\t') std::fputs("\\t", stderr);
        else std::fprintf(stderr, "\\x%02X", unsigned(c));
    }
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
    case pc::dos::ERROR_READ_FAULT: return "read fault, the disk may be damaged";
    case pc::dos::ERROR_SHARING_VIOLATION:
        return "the file changed since it was opened (another program or window saved it); left as it is";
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

// An open is refused with 05h for more than a read-only file: the folder
// takes only its own readable regular files as stories.
const char* open_error_name(uint16_t code) {
    return code == pc::dos::ERROR_ACCESS_DENIED
               ? "access denied (no read permission, or not a regular file: a link, a folder or a device)"
               : dos_error_name(code);
}

}  // namespace

void report_story_fault(const char* what, std::initializer_list<const char*> reason) {
    // The line goes out in several writes: one lock over them keeps another
    // thread's writes out of it.
    flockfile(stderr);
    std::fprintf(stderr, "%s: ", TEXTS.program_name);
    put_escaped(what);
    std::fputs(": ", stderr);
    for (const char* part : reason) put_escaped(part);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    funlockfile(stderr);
}

void report_search_failure(uint16_t dos_error) {
    char reason[128];  // the longest name and its code
    std::snprintf(reason, sizeof reason, "%s (DOS error %02Xh)", dos_error_name(dos_error), unsigned(dos_error));
    report_story_fault("the story folder cannot be read", reason);
}

const char* last_load_error(DataArea& d) {
    auto& text = d.library.failure_text;
    const LoadFailure& failure = d.library.load_failure;
    std::snprintf(text.data(), text.size(), "%s: %s: %s (DOS error %02Xh)", d.library.story_file_name.data(),
                  failure.while_reading ? "reading failed" : "the file cannot be opened",
                  failure.while_reading ? dos_error_name(failure.dos_error) : open_error_name(failure.dos_error),
                  unsigned(failure.dos_error));
    return text.data();
}

void show_not_opened(DataArea& d) {
    report_story_fault("the story cannot be opened", last_load_error(d));
    const auto& texts = TEXTS.messages;
    clear_screen(d);
    draw_text(d, texts.msg_not_opened.text, texts.msg_not_opened.at);
    draw_text(d, texts.msg_not_opened_key.text, texts.msg_not_opened_key.at);
    wait_any_key(d);
}

pc::KeyCode show_not_saved(DataArea& d) {
    blank_status_row(d);
    // In LITTLE letters the whole message in one attribute, that of the
    // status line, not in the mixed colours the row had under it.
    put_status_text(d, TEXTS.status_line.msg_not_saved, TEXTS.status_line.not_saved_column,
                    status_attribute(scheme_attribute(d)));
    const pc::KeyCode key = wait_any_key(d);
    // The row is left blank: the editor draws its status line anew.
    blank_status_row(d);
    return key;
}

const char* last_save_error(DataArea& d) {
    auto& text = d.library.failure_text;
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
