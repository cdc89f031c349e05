// SPDX-License-Identifier: GPL-3.0-or-later
// Random editing checked against a plain model of the text, shared by the
// property test and the long soak: random stories and keys, each key applied
// to the editor and the model, and the checks that hold after every key (the
// cursor's place, the line form, the story's codes, what the screen shows).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "editor/editor_fixture.h"
#include "editor/editor_loop.h"
#include "editor/engine.h"
#include "editor/story_buffer.h"
#include "pc/memory.h"

namespace kibo::testing {

// What the keys make of the text, knowing nothing of lines: the story as one
// string and whether typing inserts.
struct TextModel {
    std::string text;
    bool insert = true;
};

enum class Key { LETTER, BLANK, ENTER, DEL, BACKSPACE, LEFT, RIGHT, UP, DOWN, INS, F2, F3 };

class RandomEditor : public EditorTest {
protected:
    std::mt19937 random;

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // Small stories whose words often fill a line to the cell, so that the
    // keys meet full lines, marks in spill cells and lines of a lone mark.
    std::string random_story() {
        const int c = d.story.metrics.line_columns;
        const int lengths[] = {1, 2, 3, c - 2, c - 2, c - 1, c, c + 1, c + 3, 4};
        std::string s;
        const int words = below(30);
        for (int w = 0; w < words; ++w) {
            const int length = lengths[below(10)];
            for (int i = 0; i < length; ++i) s += char('A' + below(26));
            const int gap = below(10);
            s += gap < 6 ? " " : gap < 8 ? "#" : "##";
        }
        return s;
    }

    Key random_key() {
        const int r = below(100);
        if (r < 28) return Key::LETTER;
        if (r < 40) return Key::BLANK;
        if (r < 47) return Key::ENTER;
        if (r < 55) return Key::DEL;
        if (r < 63) return Key::BACKSPACE;
        if (r < 72) return Key::LEFT;
        if (r < 81) return Key::RIGHT;
        if (r < 89) return Key::UP;
        if (r < 97) return Key::DOWN;
        if (r < 99) return Key::INS;
        return Key::F3;
    }

    // The text position of the cursor: how many codes stand before its cell.
    size_t text_position() const {
        size_t n = 0;
        for (uint16_t i = 0; i < d.story.cursor_index; ++i)
            if (d.story.buffer[i] != EMPTY_CELL) ++n;
        return n;
    }

    bool cursor_on_code() const { return d.story.buffer[d.story.cursor_index] != EMPTY_CELL; }

    // Applies one key to the editor and the model; false once the buffer is full.
    bool press(Key key, TextModel& model) {
        const size_t t = text_position();
        switch (key) {
        case Key::LETTER:
        case Key::BLANK:
        case Key::ENTER: {
            const char code = key == Key::LETTER ? char('A' + below(26)) : key == Key::BLANK ? ' ' : '#';
            if (model.insert || !cursor_on_code()) {
                model.text.insert(t, 1, code);
            } else {
                model.text[t] = code;
            }
            return keys(std::string(1, code)) == 0;
        }
        case Key::DEL:
            if (cursor_on_code()) model.text.erase(t, 1);
            return keys("{X}") == 0;
        case Key::BACKSPACE:
            // Left and then the Del steps, with the model following each half.
            if (d.story.cursor_index == 0) return true;
            keys("{L}");
            return press(Key::DEL, model);
        case Key::LEFT: return keys("{L}") == 0;
        case Key::RIGHT: return keys("{R}") == 0;
        case Key::UP: return keys("{U}") == 0;
        case Key::DOWN: return keys("{D}") == 0;
        case Key::INS:
            model.insert = !model.insert;
            return keys("{I}") == 0;
        case Key::F2: return keys("{2}") == 0;
        case Key::F3: return keys("{3}") == 0;
        }
        return true;
    }

    void check_line_form() const {
        const uint16_t s = d.story.metrics.line_stride;
        const uint16_t c = d.story.metrics.line_columns;
        const auto& buf = d.story.buffer;
        uint32_t start = 0;
        for (; start < STORY_BUFFER_SIZE && buf[start] != EMPTY_CELL; start += s) {
            const uint32_t end = std::min<uint32_t>(start + s, STORY_BUFFER_SIZE);
            uint32_t stretch = start;
            while (stretch < end && buf[stretch] != EMPTY_CELL) ++stretch;
            const bool gap = std::any_of(&buf[stretch], &buf[0] + end, [](uint8_t b) { return b != EMPTY_CELL; });
            ASSERT_FALSE(gap) << "a gap in the line at " << start;
            if (stretch == end) {  // the spill cell holds a blank or a paragraph end
                const uint8_t spill = buf[start + c];
                ASSERT_TRUE(spill == ' ' || spill == PARAGRAPH_END) << "a letter in the spill cell " << start + c;
            }
        }
        // The first line that starts empty ends the story: nothing after it.
        const bool after = std::any_of(&buf[0] + std::min<uint32_t>(start, STORY_BUFFER_SIZE), &buf[0] + buf.size(),
                                       [](uint8_t b) { return b != EMPTY_CELL; });
        ASSERT_FALSE(after) << "text after the story's end at line " << start / s;
    }

    void check_cursor(const TextModel& model) {
        const StoryState& st = d.story;
        const uint16_t s = st.metrics.line_stride;
        ASSERT_LT(st.cursor_index, STORY_BUFFER_SIZE);
        ASSERT_EQ(0, st.screen_top % s);
        const bool spill_above = st.cursor_index + 1u == st.screen_top;
        ASSERT_TRUE(st.screen_top <= st.cursor_index || spill_above);
        const int row = int(st.cursor_index / s) - int(st.screen_top / s) + (st.cursor_index % s == s - 1u ? 1 : 0);
        ASSERT_GE(row, 0);
        ASSERT_LT(row, d.screen.letter_size == LetterSize::BIG ? 8 : 24);
        const DrawPos shown = d.screen.draw_pos;
        cell_to_screen(d, st.cursor_index);
        ASSERT_EQ(d.screen.draw_pos, shown);
        // Where the cursor may rest: on a code, right after one, at a line's
        // start, or at the start of the story.
        const uint16_t i = st.cursor_index;
        ASSERT_TRUE(st.buffer[i] != EMPTY_CELL || i == 0 || st.buffer[i - 1u] != EMPTY_CELL || i % s == 0)
            << "the cursor rests on " << i << " behind an empty cell";
        ASSERT_EQ(model.insert, st.insert_mode);
        auto screen = pc::memory::screen(m);
        if (d.screen.letter_size == LetterSize::BIG) {
            ASSERT_EQ(0xAA, screen[size_t(shown.row_offset + 640 + shown.column_offset)]) << "no block at the cursor";
        } else {
            ASSERT_EQ(shown.row_offset / 80, m.cga.cursor_row[0]);
            ASSERT_EQ(shown.column_offset / 2, m.cga.cursor_column[0]);
        }
    }

    void check_after_full(const TextModel& model) {
        // The keys changed the story, so the file has every code of it.
        EXPECT_EQ(model.text, file());
        EXPECT_FALSE(d.story.editor_open);
    }
};

}  // namespace kibo::testing
