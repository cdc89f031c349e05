// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a story that the editor cannot save the ordinary way: the story of
// a buffer that filled up, given back as it stood before the key that filled
// it, and the recovery copy of a story whose save failed.
#pragma once

namespace kibo {

struct DataArea;

// The edit or layout in the open editor has filled the buffer. The story is
// saved as it stood before the key that filled it (F3 changes no code: the
// story is saved as it was, and the letter size goes back to the one it fits
// in), so that it opens again in the size it was written in. When that
// story would not lay out below the full mark either, or cannot be saved,
// the file keeps what it held and the story goes to the recovery folder. A
// story that was not changed is in its file already.
void keep_filled_story(DataArea& d);

// Saves the story of the open editor, as Esc and the close do, but only if
// it is new or the child changed it, and it would open again in the current
// letter size; the editor's lines stay as they are. Null when saved or left
// as its file has it, else why not (one line for standard error).
const char* save_open_story(DataArea& d);

// The person may be leaving without a word (the page hidden): the open
// editor's story is saved as Esc would save it, or, where it cannot be, a
// copy goes to the recovery folder; either way the editor carries on as it
// was, lines, cursor and screen untouched.
void keep_open_story(DataArea& d);

// The story in the buffer, in run form, goes to the recovery folder before
// the editor is left (or the program ends) without its save; `reason` says
// why it was not saved. Standard error names the copy, or says that none
// could be kept, and then the program ends with ExitCode::STORY_LOST.
void keep_recovery_copy(DataArea& d, const char* reason);

}  // namespace kibo
