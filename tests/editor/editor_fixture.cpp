// SPDX-License-Identifier: GPL-3.0-or-later
// The editor test fixture.
#include "editor/editor_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "drawing/pictures.h"
#include "drawing/screen.h"
#include "editor/cursor.h"
#include "editor/editor_loop.h"
#include "editor/story_buffer.h"
#include "host/utf8.h"
#include "pc/bios/video.h"
#include "pc/code_page_437.h"
#include "state/language.h"
#include "support/machine_screen.h"
#include "support/screen_texts.h"
#include "support/story_machine.h"

namespace kibo::testing {

std::string repeat(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

std::string codes(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '#', char(PARAGRAPH_END));
    return out;
}

std::string notation(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), char(PARAGRAPH_END), '#');
    return out;
}

// The label's last two places are cut off and filled again, so the message must have at least two
// characters. Page 7 gives a blank and '7', page 12 gives '1' and '2'; from 100 on only the last
// two digits remain.
std::string page_label(int page) {
    std::string label = shown(TEXTS.status_line.msg_page);
    label.resize(label.size() - 2);
    label += page / 10 == 0 ? ' ' : char('0' + page / 10 % 10);
    return label + char('0' + page % 10);
}

int insert_column(LetterSize size) {
    const auto& texts = TEXTS.status_line;
    return size == LetterSize::BIG ? texts.insert_column_big : texts.insert_column_little;
}

std::string status_row_with_insert_on(int page, LetterSize size) {
    std::string row = page_label(page);
    // Blanks fill the gap between the label and the indicator's column; the second resize brings
    // the row to the full 40 columns, so it compares with a whole screen row.
    row.resize(size_t(insert_column(size)), ' ');
    row += shown(TEXTS.status_line.msg_insert_on);
    row.resize(40, ' ');
    return row;
}

// Runs in the initialiser of machine, so dir, state and files must stay declared before it. The
// machine gets the address of files, which is how a test can make file calls fail after the
// machine exists.
pc::MachineConfig EditorTest::config() {
    pc::MachineConfig c = support::story_machine(dir.path(), state.path());
    c.files = &files;
    return c;
}

// Both fields must change together: the read-back methods take the row count from letter_size but
// the columns and stride from metrics.
void EditorTest::use_size(LetterSize size) {
    d.screen.letter_size = size;
    d.story.metrics = size == LetterSize::BIG ? BIG_METRICS : LITTLE_METRICS;
}

EditResult EditorTest::open_editor(LetterSize size, std::string_view text) {
    use_size(size);
    pc::bios::set_video_mode(m, 4);
    if (!font_spread) expand_big_font(d);  // spreads in place, so only once
    font_spread = true;
    const std::string title = "CAT";
    d.library.current_title.title_length = uint16_t(title.size());
    std::copy(title.begin(), title.end(), d.library.current_title.title_chars.begin());
    clear_story(d);
    const std::string story_codes = codes(text);
    // The text goes in as one unbroken run from cell 0, and its length is not checked, so it must
    // fit the buffer.
    std::copy(story_codes.begin(), story_codes.end(), d.story.buffer.begin());
    d.story.editor_open = true;
    d.story.story_changed = false;
    return editor_start(d);
}

void EditorTest::put_cursor(uint16_t index) {
    // The big cursor is drawn into the picture itself, so it is erased before the index and
    // drawing place move on.
    if (d.screen.letter_size == LetterSize::BIG) erase_block_cursor(d);
    d.story.cursor_index = index;
    cell_to_screen(d, index);
    show_cursor(d);
}

namespace {

constexpr uint8_t scan_of(char name) {
    switch (name) {
    case 'L': return 0x4B;
    case 'R': return 0x4D;
    case 'U': return 0x48;
    case 'D': return 0x50;
    case 'X': return 0x53;
    case 'I': return 0x52;
    case '1': return 0x3B;
    case '2': return 0x3C;
    case '3': return 0x3D;
    }
    // An unknown letter gives character 0 with scan code 0, a key the editor ignores.
    return 0;
}

}  // namespace

int EditorTest::keys(std::string_view tokens) {
    for (size_t i = 0; i < tokens.size(); ++i) {
        pc::KeyCode key{uint8_t(tokens[i]), 0};
        if (tokens[i] == '#') key = {0x0D, 0x1C};
        if (tokens[i] == '{') {
            const size_t close = tokens.find('}', i);
            // Only the first letter of a name counts, except after '@', where the rest is a cell
            // number. Each '{' needs its '}'. In "{@21}X" close is 4, the name is "@21", and the
            // loop's own step then goes on to the 'X' at 5.
            const std::string_view name = tokens.substr(i + 1, close - i - 1);
            i = close;
            if (name[0] == '@') {
                put_cursor(uint16_t(std::stoi(std::string(name.substr(1)))));
                continue;
            }
            key = name[0] == 'B' ? pc::KeyCode{0x08, 0x0E} : pc::KeyCode{0, scan_of(name[0])};
        }
        // The page check comes before each key, so a move by the previous key or by {@n} is taken
        // into account first. The one after the loop does the same for the last token; a key that
        // ends the editor returns without it.
        page_check(d);
        const KeyOutcome outcome = editor_key(d, key);
        if (outcome != KeyOutcome::STAY) return int(outcome);
    }
    page_check(d);
    return 0;
}

std::vector<std::string> EditorTest::lines() const {
    const uint16_t s = d.story.metrics.line_stride;
    // Stays -1 for an empty buffer, which then gives no lines at all.
    int last = -1;
    for (int i = 0; i < STORY_BUFFER_SIZE; ++i)
        if (d.story.buffer[size_t(i)] != EMPTY_CELL) last = i;
    std::vector<std::string> out;
    for (int start = 0; start <= last; start += s) {
        std::string line;
        for (int k = 0; k < s && start + k < STORY_BUFFER_SIZE; ++k) {
            const uint8_t code = d.story.buffer[size_t(start + k)];
            line += code == EMPTY_CELL ? '.' : code == PARAGRAPH_END ? '#' : char(code);
        }
        // For a line of empty cells the search returns npos, and npos + 1 wraps to 0, so the whole
        // line is erased but still counted as "".
        line.erase(line.find_last_not_of('.') + 1);
        out.push_back(line);
    }
    return out;
}

std::string EditorTest::story() const {
    std::string out;
    for (uint8_t code : d.story.buffer)
        if (code != EMPTY_CELL) out += char(code);
    return notation(out);
}

// Stops at the first line whose first cell is empty, and reads each line only up to its first
// empty cell. With A, B, an empty cell and C on one line this gives "AB", while story() skips the
// gap and gives "ABC".
std::string EditorTest::saved_story() const {
    const uint16_t s = d.story.metrics.line_stride;
    std::string out;
    for (size_t p = 0; p < STORY_BUFFER_SIZE && d.story.buffer[p] != EMPTY_CELL; p += s)
        for (size_t k = 0; k < s && p + k < STORY_BUFFER_SIZE && d.story.buffer[p + k] != EMPTY_CELL; ++k)
            out += char(d.story.buffer[p + k]);
    return notation(out);
}

namespace {

std::vector<uint32_t> code_points(std::string_view s) {
    std::vector<uint32_t> out;
    while (!s.empty()) {
        const auto cp = host::take_utf8(s);
        // Text that cannot be decoded ends the list; the code points before it are kept.
        if (!cp) break;
        out.push_back(*cp);
    }
    return out;
}

}  // namespace

std::vector<std::string> EditorTest::screen_rows() const {
    const std::vector<std::string> screen = testing::screen_rows(m);
    const bool big = d.screen.letter_size == LetterSize::BIG;
    const int rows = big ? 8 : 24;
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
        // A big letter covers three text rows and two columns, so big row 7 is read from screen
        // row 21 and big column 5 from screen column 10. The status line at row 24 is left out in
        // both sizes.
        const std::vector<uint32_t> line = code_points(screen[size_t(big ? 3 * r : r)]);
        std::string row;
        for (int c = 0; c < d.story.metrics.line_columns; ++c) {
            const size_t at = size_t(big ? 2 * c : c);
            host::append_utf8(row, at < line.size() ? line[at] : uint32_t(' '));
        }
        out.push_back(row);
    }
    return out;
}

std::vector<std::string> EditorTest::expected_rows() const {
    const bool big = d.screen.letter_size == LetterSize::BIG;
    const LayoutMetrics& lm = d.story.metrics;
    const int rows = big ? 8 : 24;
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < lm.line_columns; ++c) {
            // Counts by stride, not by visible columns: with the big stride of 21 and screen_top
            // 0, row 2, column 3 is cell 45. Cells past the buffer's end count as empty and show
            // as spaces.
            const size_t i = size_t(d.story.screen_top) + size_t(r) * lm.line_stride + size_t(c);
            uint8_t code = i < STORY_BUFFER_SIZE ? d.story.buffer[i] : EMPTY_CELL;
            if (code == EMPTY_CELL) code = ' ';
            // The paragraph mark has a different character in each size.
            if (code == PARAGRAPH_END) code = big ? 0x7F : 0x11;
            host::append_utf8(row, code == ' ' ? uint32_t(' ') : pc::cp437_to_unicode(code));
        }
        out.push_back(row);
    }
    return out;
}

bool EditorTest::big_font_drawn() const {
    const uint32_t bytes = uint32_t(TEXTS.rules.big_font_glyphs) * 48;
    const bool drawn =
        std::any_of(TEXTS.rules.stored_big_font, TEXTS.rules.stored_big_font + bytes, [](uint8_t b) { return b != 0; });
    // The screen checks read big letters back through the font: a blank font
    // would make them vacuous, so it counts as a failure.
    if (!drawn) ADD_FAILURE() << "the big font is blank: big letters cannot be read back";
    // ADD_FAILURE marks the test as failed without stopping it, so the caller uses this result to
    // skip the comparison.
    return drawn;
}

}  // namespace kibo::testing
