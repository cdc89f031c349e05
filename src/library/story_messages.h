// SPDX-License-Identifier: GPL-3.0-or-later
// What the child and the parent are told when a story file fails: the short
// messages on the screen, and the reasons as lines for standard error.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "pc/types.h"

namespace kibo {

struct DataArea;

// Short messages for a story that could not be opened (menu screen) or saved
// (editor screen); each waits for a key. show_not_saved returns that key.
// show_not_opened also puts the reason of the last load on standard error.
void show_not_opened(DataArea& d);
pc::KeyCode show_not_saved(DataArea& d);

// One line on standard error, "<program>: <what>: <reason>", for the parent
// who wants to know why the child saw a message; the reason may come in
// parts, written one after the other. Names from outside (a folder's) may
// hold control characters: each is written as an escape (\n, \r, \t, \xHH),
// so that the message stays one line and a terminal is sent no control code.
void report_story_fault(const char* what, std::initializer_list<const char*> reason);
inline void report_story_fault(const char* what, const char* reason) { report_story_fault(what, {reason}); }
// The failed search's reason (the story folder cannot be read).
void report_search_failure(uint16_t dos_error);

// Why the last load_story gave LoadResult::UNREADABLE, as one line for standard
// error, e.g. "CAT.KBO: the file cannot be opened: ...". The text lives in
// the data area.
const char* last_load_error(DataArea& d);

// Why the last save_story failed, as one line for standard error (no line
// end), e.g. "CAT.KBO: the file cannot be created: access denied (DOS error
// 05h)". Empty after a save that worked. The text lives in the data area.
const char* last_save_error(DataArea& d);

}  // namespace kibo
