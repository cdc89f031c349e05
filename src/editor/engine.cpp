// SPDX-License-Identifier: GPL-3.0-or-later
// The typing engine. Every shift stays inside the buffer: a shift that would
// move a code past the last cell is not made, and the edit ends as full, as it
// does once the touched stretch reaches FULL_MARK. The full check therefore
// runs whenever the touched stretch grows, not only after the layout pass; it
// comes to the same answer, since that stretch only ever grows during an edit.
#include "editor/engine.h"

#include <algorithm>
#include <cstring>

#include "editor/cells.h"
#include "editor/keep_story.h"
#include "editor/story_buffer.h"
#include "drawing/screen.h"
#include "state/data_area.h"

namespace kibo {
namespace {

constexpr uint16_t NO_FOLLOW = 0xFFFF;  // beyond every run: no shift moves it

void raise_high_water(DataArea& d, uint32_t to) {
    EngineState& e = d.engine;
    if (to > e.high_water) e.high_water = uint16_t(std::min<uint32_t>(to, 0xFFFF));
    if (e.high_water >= FULL_MARK) e.full = true;
}

void start_edit(DataArea& d) {
    d.engine.high_water = 0;
    d.engine.full = false;
    d.engine.follow_cell = NO_FOLLOW;
}

// Overtype at p: nothing moves; the stretch to lay out runs to the end of
// p's run.
void begin_overtype(DataArea& d, uint16_t p) {
    EngineState& e = d.engine;
    const uint16_t z = first_empty_from(d, p);
    e.run_end = z;
    e.high_water = z;
    if (z >= FULL_MARK) e.full = true;
}

// Notes what the edit at p is about to do to the story's codes. The rank is
// the code's place in the run form, which no shift changes: the engine moves
// codes but never reorders them.
void note_edit(DataArea& d, EditKind kind, uint16_t p) {
    EngineState& e = d.engine;
    e.edit_kind = kind;
    e.edit_code = d.story.buffer[p];
    e.edit_rank = kind == EditKind::LAYOUT ? 0 : codes_before(d, p);
}

// The redraw of the changed stretch, then the cursor at f.
void redraw_changes(DataArea& d, uint16_t f) {
    const LayoutMetrics& lm = d.story.metrics;
    // A wrap can start the stretch on the line above the top row (the cursor
    // may stand on that line's spill cell); that line is not on the screen.
    const uint16_t start = std::max(d.engine.redraw_start, d.story.screen_top);
    cell_to_screen(d, start);
    for (uint32_t i = start;; ++i) {
        if (is_spill(d, i)) continue;
        if (i > d.engine.high_water) break;
        // The check comes before the drawing so that nothing is ever drawn
        // over the status line, whatever row the stretch starts on.
        if (d.screen.draw_pos.row_offset >= lm.text_limit) break;
        const uint8_t code = cell(d, i);
        draw_char(d, code == EMPTY_CELL ? BLANK : code);
    }
    d.story.cursor_index = f;
    cell_to_screen(d, f);
}

// Opens the cells from q on, one by one, each left empty; typed_cell follows
// its code when the opened cell is at or before it (or, for a paragraph end,
// when the scan is). Returns false once the buffer is full.
bool open_empty(DataArea& d, uint16_t q, bool moves_typed) {
    if (!open_cell(d, q)) return false;
    d.story.buffer[q] = EMPTY_CELL;
    if (moves_typed) ++d.engine.typed_cell;
    return !d.engine.full;
}

// A paragraph end in a visible cell: pad its line with empty cells.
bool pad_paragraph(DataArea& d, uint16_t scan) {
    const uint16_t c = d.story.metrics.line_columns;
    const uint16_t col = uint16_t(scan % d.story.metrics.line_stride);
    for (uint16_t j = 1; j <= c - col; ++j)
        if (!open_empty(d, uint16_t(scan + j), scan <= d.engine.typed_cell)) return false;
    return true;
}

// A code other than a blank in a spill cell: move the line's last word on.
bool wrap_word(DataArea& d, uint16_t spill) {
    const uint16_t c = d.story.metrics.line_columns;
    for (int look = int(spill) - 1; look >= int(spill) - int(c); --look) {
        const uint16_t b = uint16_t(look);
        if (d.story.buffer[b] != BLANK) continue;
        d.engine.redraw_start = std::min(d.engine.redraw_start, b);
        for (uint16_t q = uint16_t(b + 1); q <= spill; ++q)
            if (!open_empty(d, q, q <= d.engine.typed_cell)) return false;
        return true;
    }
    // A word longer than a line is cut after c letters.
    return open_empty(d, spill, spill <= d.engine.typed_cell);
}

}  // namespace

bool open_cell(DataArea& d, uint16_t p) {
    EngineState& e = d.engine;
    const uint16_t z = first_empty_from(d, p);
    if (z >= STORY_BUFFER_SIZE) {
        e.full = true;
        return false;
    }
    std::memmove(&d.story.buffer[p + 1], &d.story.buffer[p], size_t(z - p));
    if (p <= e.follow_cell && e.follow_cell < z) ++e.follow_cell;
    e.run_end = z;
    raise_high_water(d, z);
    return true;
}

void close_cell(DataArea& d, uint16_t p) {
    EngineState& e = d.engine;
    auto& buf = d.story.buffer;
    // With no empty cell behind the run, the end of the buffer stands in for
    // one: the last cell receives an empty cell.
    const uint16_t z = first_empty_from(d, uint16_t(p + 1));
    const uint16_t last = std::min<uint16_t>(z, STORY_BUFFER_SIZE - 1);
    if (last > p) std::memmove(&buf[p], &buf[p + 1], size_t(last - p));
    buf[last] = EMPTY_CELL;
    if (p < e.follow_cell && e.follow_cell <= z) --e.follow_cell;
    e.run_end = uint16_t(z - 1);
    raise_high_water(d, uint16_t(z - 1));
}

void layout_pass(DataArea& d, uint16_t p) {
    EngineState& e = d.engine;
    for (e.scan = p; e.scan <= e.high_water && !e.full; ++e.scan) {
        const uint8_t x = cell(d, e.scan);
        const bool spill = is_spill(d, e.scan);
        bool room = true;
        if (x == PARAGRAPH_END) {
            if (!spill) room = pad_paragraph(d, e.scan);
        } else if (spill && x != EMPTY_CELL && x != BLANK) {
            room = wrap_word(d, e.scan);
        }
        if (!room) return;
    }
}

void pull_up(DataArea& d) {
    EngineState& e = d.engine;
    auto& buf = d.story.buffer;
    const uint32_t s = d.story.metrics.line_stride;
    while (!e.full) {
        const uint32_t r = e.run_end;
        const uint32_t k = s - r % s;
        const uint32_t n = r + k;
        if (is_empty(d, n)) {
            if (is_empty(d, n + s)) return;
            // An empty line inside the story: every line after it moves up one.
            uint32_t m = n + 2 * s;
            while (!is_empty(d, m)) m += s;
            if (m >= FULL_MARK) {
                raise_high_water(d, m);
                return;
            }
            std::memmove(&buf[n], &buf[n + s], m - n - s);
            std::memset(&buf[m - s], EMPTY_CELL, s);
            raise_high_water(d, m);
        }
        uint32_t w = 1;
        for (uint32_t i = n + 1; cell(d, i) != BLANK && cell(d, i) != EMPTY_CELL; ++i) ++w;
        // The word does not fit. When R's line is empty, though, the next
        // line moves up whatever its first word measures: the measure runs on
        // across a mark in a spill cell into the line after it, and an empty
        // line must not stay inside the story.
        if (w >= k && k != s) return;
        uint32_t q = n;
        bool pulled = false;
        for (uint32_t t = 0; t < s; ++t) {
            --q;
            if (!is_empty(d, q)) break;
            close_cell(d, uint16_t(q));
            pulled = true;
            if (e.full) return;
        }
        // A line whose room is not empty cells would pull nothing, for ever.
        if (!pulled) return;
    }
}

void buffer_full(DataArea& d) {
    if (d.story.editor_open) keep_filled_story(d);
    d.story.editor_open = false;
    return_to_menu_screen(d);
}

bool lays_out_below_full_mark(DataArea& d) {
    EngineState& e = d.engine;
    start_edit(d);
    begin_overtype(d, 0);
    e.typed_cell = 0;
    e.redraw_start = 0;
    layout_pass(d, 0);
    const bool fits = !e.full && e.high_water < FULL_MARK;
    gather_story(d);
    return fits;
}

namespace {

EditResult finish_edit(DataArea& d, uint16_t final_cursor) {
    if (d.engine.full || d.engine.high_water >= FULL_MARK) {
        buffer_full(d);
        return EditResult::FULL;
    }
    redraw_changes(d, final_cursor);
    return EditResult::DONE;
}

}  // namespace

EditResult type_character(DataArea& d, uint8_t code) {
    EngineState& e = d.engine;
    start_edit(d);
    const uint16_t p = d.story.cursor_index;
    if (!e.whole_layout) d.story.story_changed = true;
    note_edit(d, e.whole_layout ? EditKind::LAYOUT : d.story.insert_mode ? EditKind::INSERT : EditKind::OVERTYPE, p);
    if (d.story.insert_mode) {
        if (!open_cell(d, p)) return finish_edit(d, p);
    } else {
        begin_overtype(d, p);
    }
    d.story.buffer[p] = code;
    e.typed_cell = p;
    e.redraw_start = p;
    layout_pass(d, p);
    return finish_edit(d, uint16_t(e.typed_cell + 1));
}

EditResult delete_character(DataArea& d) {
    EngineState& e = d.engine;
    start_edit(d);
    const uint16_t p = d.story.cursor_index;
    d.story.story_changed = true;
    note_edit(d, EditKind::DELETE, p);
    close_cell(d, p);
    e.high_water = std::max(e.high_water, e.run_end);
    e.follow_cell = p;
    e.typed_cell = p;
    e.redraw_start = p;
    pull_up(d);
    layout_pass(d, p);
    // The cursor stays in front of the code that followed the deleted one,
    // also when the layout has moved that code on: Del on the empty spill
    // cell after a full line moves the next line's text through that cell.
    return finish_edit(d, e.follow_cell);
}

}  // namespace kibo
