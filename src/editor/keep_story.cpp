// SPDX-License-Identifier: GPL-3.0-or-later
// Stories the editor leaves: saved only when the child changed them and
// they would open again, and otherwise, or when the save fails (a buffer
// that filled up, the window closed on a story that cannot be saved, a file
// changed by another program meanwhile), kept in the recovery folder.
// Nothing the child typed is thrown away without a copy.
#include "editor/keep_story.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "editor/cells.h"
#include "editor/editor_loop.h"
#include "editor/engine.h"
#include "editor/story_buffer.h"
#include "library/story_files.h"
#include "library/story_messages.h"
#include "pc/dos/dos.h"
#include "pc/recovery/recovery.h"
#include "state/data_area.h"

namespace kibo {
namespace {

LetterSize other_size(LetterSize size) { return size == LetterSize::BIG ? LetterSize::LITTLE : LetterSize::BIG; }

// On the run form of the story after the edit that filled the buffer: the
// run form as it stood before it. The edit's code stands at its rank, since
// the engine moves codes but never reorders them.
void undo_filling_edit(DataArea& d) {
    auto& buf = d.story.buffer;
    const EngineState& e = d.engine;
    const uint16_t length = first_empty_from(d, 0);
    const uint16_t r = e.edit_rank;
    const bool overwrote = e.edit_kind == EditKind::OVERTYPE && e.edit_code != EMPTY_CELL;
    if (overwrote && r < length) {
        buf[r] = e.edit_code;
    } else if ((e.edit_kind == EditKind::INSERT || e.edit_kind == EditKind::OVERTYPE) && r < length) {
        std::memmove(&buf[r], &buf[r + 1], size_t(length - r - 1));
        buf[length - 1] = EMPTY_CELL;
    } else if (e.edit_kind == EditKind::DELETE && e.edit_code != EMPTY_CELL && r <= length &&
               length < STORY_BUFFER_SIZE) {
        std::memmove(&buf[r + 1], &buf[r], size_t(length - r));
        buf[r] = e.edit_code;
    }
}

// The not-saved message in the style of the screen in force, which after a
// letter-size switch is that of the size switched to.
void show_not_saved_on(DataArea& d, LetterSize screen_size) {
    const LetterSize kept = d.screen.letter_size;
    d.screen.letter_size = screen_size;
    show_not_saved(d);
    d.screen.letter_size = kept;
}

// The reason a story that would not open again is not saved.
const char* too_big_to_open_again(DataArea& d) {
    build_story_file_name(d);
    std::snprintf(d.library.failure_text.data(), d.library.failure_text.size(), "%s: too big to open again",
                  d.library.story_file_name.data());
    return d.library.failure_text.data();
}

// Whether the story in the open editor would open again in this letter
// size: edits can leave lines otherwise than a fresh layout would (text
// behind a paragraph end stays on its line), and the fresh layout, the one
// OLD makes, may not stay below the full mark. A story not changed since it
// was opened (or laid out anew by F3) was laid out fresh. The editor's lines
// and the engine's state are as they were afterwards.
bool opens_again(DataArea& d) {
    if (!d.story.story_changed) return true;
    d.story.kept_lines = d.story.buffer;
    const EngineState engine = d.engine;
    gather_story(d);
    const bool fits = lays_out_below_full_mark(d);
    d.story.buffer = d.story.kept_lines;
    d.engine = engine;
    return fits;
}

}  // namespace

const char* save_open_story(DataArea& d) {
    // A story opened from its file and left as it was is not written back:
    // the file may hold bytes the reading rules dropped (another build's
    // letters, a text file's line feeds) that the story in memory no longer
    // has. A new one is saved, so that its title is in the library.
    const bool unchanged = !d.story.story_changed;
    if (unchanged && d.library.story_file_found) return nullptr;
    if (!opens_again(d)) return too_big_to_open_again(d);
    if (save_story(d) == SaveResult::OK) return nullptr;
    // A new story left empty whose file another program made meanwhile:
    // that file stays, and nothing the child typed is lost.
    if (unchanged && d.library.save_failure.dos_error == pc::dos::ERROR_SHARING_VIOLATION) return nullptr;
    return last_save_error(d);
}

void keep_filled_story(DataArea& d) {
    const LetterSize screen_size = d.screen.letter_size;
    // The layout may have stopped halfway; every code is still in the
    // buffer, in order, so gathering them gives the story's run form.
    gather_story(d);
    if (d.story.story_changed) undo_filling_edit(d);
    if (d.engine.switching_size) set_letter_size(d, other_size(screen_size));
    if (!d.story.story_changed) return;
    const char* reason = nullptr;
    // Edits can leave lines otherwise than a fresh layout would (text behind
    // a paragraph end): the story is saved only if opening it would work.
    if (!lays_out_below_full_mark(d)) {
        reason = too_big_to_open_again(d);
    } else if (save_story(d) != SaveResult::OK) {
        reason = last_save_error(d);
    } else {
        return;
    }
    keep_recovery_copy(d, reason);
    show_not_saved_on(d, screen_size);
}

void keep_open_story(DataArea& d) {
    if (!d.story.editor_open) return;
    const char* reason = save_open_story(d);
    if (reason == nullptr) return;
    // The copy is made of the story's run form; the editor's lines come back.
    d.story.kept_lines = d.story.buffer;
    keep_recovery_copy(d, reason);
    d.story.buffer = d.story.kept_lines;
}

void keep_recovery_copy(DataArea& d, const char* reason) {
    gather_story(d);
    const StoryTitle& title = d.library.current_title;
    const uint16_t length = first_empty_from(d, 0);
    const pc::recovery::KeptCopy copy = pc::recovery::keep_copy(
        d.m, std::string_view(reinterpret_cast<const char*>(title.title_chars.data()),
                              std::min(title.title_length, MAX_TITLE_LENGTH)),
        std::span<const uint8_t>(d.story.buffer.data(), length));
    constexpr const char* NOT_SAVED = "the story was not saved";
    if (copy.kept && copy.error[0] == '\0') {
        report_story_fault(NOT_SAVED, {reason, "; a copy is kept in ", copy.path});
    } else if (copy.kept) {
        report_story_fault(NOT_SAVED, {reason, "; a copy is kept in ", copy.path,
                                       " (the recovery folder could not take it: ", copy.error, ")"});
    } else {
        report_story_fault(NOT_SAVED, {reason, "; no copy could be kept either: ", copy.error});
        d.story.story_lost = true;
    }
}

void editor_close(DataArea& d) {
    if (!d.story.editor_open) return;
    // Nobody is left to read a message on the screen: the old file stays as
    // it was, the story goes to the recovery folder, and standard error says
    // where.
    if (const char* reason = save_open_story(d)) keep_recovery_copy(d, reason);
    clear_story(d);
    d.story.editor_open = false;
}

}  // namespace kibo
