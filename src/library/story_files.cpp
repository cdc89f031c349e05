// SPDX-License-Identifier: GPL-3.0-or-later
// Story files on the DOS services: the file name from the current title,
// saving line by line, loading block by block through the reading rules,
// deleting and the search for story files.
#include "library/story_files.h"
#include "library/story_messages.h"

#include <algorithm>

#include "library/reading_rules.h"
#include "pc/dos/dos.h"
#include "state/data_area.h"
#include "state/language.h"

namespace kibo {
namespace {

constexpr uint16_t MAX_READ_BLOCKS = STORY_BUFFER_SIZE / READ_BLOCK_SIZE;  // 224
constexpr uint8_t READ_ONLY_ACCESS = 0;

void note_save_failure(DataArea& d, SaveStep step, uint16_t dos_error) {
    d.library.save_failure = SaveFailure{step, dos_error};
}

// The length of the line that starts at p: up to its first empty cell, or the
// whole stride. The buffer's end also ends a line.
uint16_t line_length(const DataArea& d, uint16_t p, uint16_t stride) {
    const auto& buffer = d.story.buffer;
    const uint16_t limit = uint16_t(std::min<uint32_t>(stride, STORY_BUFFER_SIZE - p));
    uint16_t n = 0;
    while (n < limit && buffer[p + n] != EMPTY_CELL) ++n;
    return n;
}

// Writes the lines from the start of the buffer; false after the first write
// that failed or wrote less than asked.
bool write_lines(DataArea& d, uint16_t handle) {
    const uint16_t stride = d.story.metrics.line_stride;
    for (uint32_t p = 0; p < STORY_BUFFER_SIZE && d.story.buffer[p] != EMPTY_CELL; p += stride) {
        const uint16_t n = line_length(d, uint16_t(p), stride);
        const pc::DosResult written = pc::dos::write_file(d.m, handle, &d.story.buffer[p], n);
        if (!written.ok()) {
            note_save_failure(d, SaveStep::WRITE, written.ax);
            return false;
        }
        if (written.ax != n) {
            note_save_failure(d, SaveStep::WRITE, 0);
            return false;
        }
    }
    return true;
}

void zero_cells(DataArea& d, uint16_t from, uint16_t to) {
    std::fill(d.story.buffer.begin() + from, d.story.buffer.begin() + to, EMPTY_CELL);
}

}  // namespace

void build_story_file_name(DataArea& d) {
    LibraryState& lib = d.library;
    const uint16_t length = std::min(lib.current_title.title_length, MAX_TITLE_LENGTH);
    auto out = lib.story_file_name.begin();
    out = std::copy_n(lib.current_title.title_chars.begin(), length, out);
    out = std::copy(STORY_EXTENSION.begin(), STORY_EXTENSION.end(), out);
    *out = '\0';
}

SaveResult save_story(DataArea& d) {
    note_save_failure(d, SaveStep::NONE, 0);
    build_story_file_name(d);
    const pc::DosResult created = pc::dos::create_file(d.m, d.library.story_file_name.data(), pc::dos::ATTR_ARCHIVE);
    if (!created.ok()) {
        note_save_failure(d, SaveStep::CREATE, created.ax);
        return SaveResult::FAILED;
    }
    d.library.story_file_handle = created.ax;
    const bool written = write_lines(d, d.library.story_file_handle);
    // Close also after a failed write: the platform then keeps the old file.
    const pc::DosResult closed = pc::dos::close_file(d.m, d.library.story_file_handle);
    if (!written) return SaveResult::FAILED;
    if (!closed.ok()) {
        note_save_failure(d, SaveStep::CLOSE, closed.ax);
        return SaveResult::FAILED;
    }
    return SaveResult::OK;
}

LoadResult load_story(DataArea& d) {
    clear_story(d);
    d.library.story_file_found = false;
    build_story_file_name(d);
    const pc::DosResult opened = pc::dos::open_file(d.m, d.library.story_file_name.data(), READ_ONLY_ACCESS);
    if (!opened.ok()) {
        // No file of that name starts an empty story; one that is there but
        // refused must not be replaced by an empty story at the next save.
        if (opened.ax == pc::dos::ERROR_FILE_NOT_FOUND) return LoadResult::OK;
        d.library.load_failure = LoadFailure{opened.ax, false};
        return LoadResult::UNREADABLE;
    }
    const uint16_t handle = opened.ax;
    d.library.story_file_handle = handle;
    d.library.story_file_found = true;
    ReadFilter filter{TEXTS.rules.reading_rules};
    uint16_t w = 0;
    for (uint16_t blocks = 0;; ++blocks) {
        if (blocks == MAX_READ_BLOCKS) {
            pc::dos::close_file(d.m, handle);
            return LoadResult::TOO_BIG;
        }
        const pc::DosResult read = pc::dos::read_file(d.m, handle, &d.story.buffer[w], READ_BLOCK_SIZE);
        if (!read.ok()) {
            // A story cut short here would lose its end at the next save.
            pc::dos::close_file(d.m, handle);
            clear_story(d);
            d.library.load_failure = LoadFailure{read.ax, true};
            return LoadResult::UNREADABLE;
        }
        const uint16_t r = std::min(read.ax, READ_BLOCK_SIZE);
        const uint16_t block_end = uint16_t(w + r);
        w = filter_block(filter, d.story.buffer, w, r);
        zero_cells(d, w, block_end);
        if (r != READ_BLOCK_SIZE) {
            pc::dos::close_file(d.m, handle);
            return LoadResult::OK;
        }
    }
}

void delete_story(DataArea& d) {
    build_story_file_name(d);
    pc::dos::delete_file(d.m, d.library.story_file_name.data());
}

bool find_story_file(DataArea& d, uint8_t count) {
    const pc::DosResult found =
        count == 0 ? pc::dos::find_first(d.m, STORY_PATTERN.data(), pc::dos::ATTR_ARCHIVE) : pc::dos::find_next(d.m);
    // A search that fails for another reason than finding nothing means no
    // stories all the same; the parent learns why.
    if (count == 0 && !found.ok() && found.ax != pc::dos::ERROR_FILE_NOT_FOUND &&
        found.ax != pc::dos::ERROR_NO_MORE_FILES)
        report_search_failure(found.ax);
    return found.ok();
}

}  // namespace kibo
