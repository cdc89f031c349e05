// SPDX-License-Identifier: GPL-3.0-or-later
// The screen-as-text reader.
#include "host/headless/screen_text.h"

#include <unordered_map>

#include "host/utf8.h"
#include "pc/cga/render.h"
#include "pc/cga/screen_layout.h"
#include "pc/code_page_437.h"

namespace host::headless {
namespace {

namespace layout = pc::cga::layout;

// Signed copies of the layout's sizes, since the graphics reader below computes its cell and pixel
// positions in int.
constexpr int ROWS = int(layout::CELL_ROWS);
constexpr int GRAPHICS_COLUMNS = int(layout::grid_columns(layout::MODE_GRAPHICS));
constexpr int WIDTH = int(layout::GRAPHICS_WIDTH);
constexpr int HEIGHT = int(layout::GRAPHICS_HEIGHT);
// A glyph is 24 rows of 16 pixels, two bytes a row, hence 48 bytes. On the grid of 8x8 cells it
// covers three rows and two columns, which is where the 3 and 2 in the loops below come from.
constexpr int GLYPH_ROWS = 24;
constexpr int GLYPH_BYTES = 48;

// Code 0 and the blank both read as a blank.
void append_code(std::string& out, uint8_t code) {
    if (code == 0 || code == ' ') out += ' ';
    else host::append_utf8(out, pc::cp437_to_unicode(code));
}

bool is_text_mode(uint8_t mode) { return !layout::is_graphics(mode); }

// Reads the cells of the page being shown. The width follows the mode, and blanks at the end of a
// line are kept, so each line has one character for each column.
std::vector<std::string> read_text_cells(const pc::DisplaySnapshot& d) {
    const unsigned columns = layout::grid_columns(d.mode);
    std::vector<std::string> lines;
    for (unsigned row = 0; row < layout::CELL_ROWS; ++row) {
        std::string line;
        for (unsigned column = 0; column < columns; ++column)
            append_code(line, d.memory[layout::text_offset(d.mode, d.page, row, column)]);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Mode 4's pixels as one value (0-3) each, row by row, 320x200.
std::vector<uint8_t> graphics_pixels(const pc::DisplaySnapshot& d) {
    std::vector<uint8_t> pixels(size_t(WIDTH * HEIGHT));
    for (unsigned y = 0; y < layout::GRAPHICS_HEIGHT; ++y)
        for (unsigned x = 0; x < layout::GRAPHICS_WIDTH; ++x) {
            // A byte holds several pixels of two bits each; the shift brings the wanted one to the
            // bottom and the mask drops its neighbours.
            const uint8_t byte = d.memory[layout::graphics_offset(x, y)];
            pixels[size_t(y) * layout::GRAPHICS_WIDTH + x] = uint8_t((byte >> layout::pixel_shift(x)) & 3);
        }
    return pixels;
}

// Turns a graphics screen into lines in two steps: big letters claim their blocks of cells first,
// then each unclaimed cell is matched against the 8x8 patterns. The pixels are unpacked and the
// patterns indexed once, in the constructor. The font is only viewed, so its bytes must outlive
// the reader.
class GraphicsReader {
public:
    GraphicsReader(const pc::DisplaySnapshot& d, BigFontView font, const CharacterPatterns& patterns)
        : pixels_(graphics_pixels(d)), font_(font) {
        // Printable codes win over the control-code pictures that share a pattern.
        for (int pass = 0; pass < 2; ++pass)
            for (int code = 1; code < 256; ++code) {
                // Pass 0 keeps codes from 20h up, pass 1 those below. As emplace leaves an
                // existing entry alone, the order of the passes decides who wins a shared pattern,
                // and within a pass the lowest code does.
                if ((code >= 0x20) != (pass == 0)) continue;
                const uint64_t key = pattern_key(patterns[size_t(code)]);
                // Key 0 is the empty pattern; small_character_at answers for an empty cell before
                // it looks here.
                if (key != 0) character_of_.emplace(key, uint8_t(code));
            }
    }

    // Big letters must be found before the small characters: a piece of a big letter would
    // otherwise be read as a character or a '?' of its own.
    std::vector<std::string> read() {
        std::array<std::array<int, GRAPHICS_COLUMNS>, ROWS> codes{};  // -1 blank by a big letter, -2 unknown
        std::array<std::array<bool, GRAPHICS_COLUMNS>, ROWS> taken{};
        for (int row = 0; row + 3 <= ROWS; ++row)
            for (int column = 0; column + 2 <= GRAPHICS_COLUMNS; ++column) {
                // Blocks may not overlap. The scan runs from the top left, so the first match
                // keeps its cells.
                if (block_taken(taken, row, column)) continue;
                const int glyph = big_letter_at(row, column);
                if (glyph < 0) continue;
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 2; ++c) {
                        taken[size_t(row + r)][size_t(column + c)] = true;
                        codes[size_t(row + r)][size_t(column + c)] = -1;
                    }
                // Comes after the loop that blanked all six cells, this one included. Glyph 33
                // gives 0x41, 'A'.
                codes[size_t(row)][size_t(column)] = 0x20 + glyph;
            }
        std::vector<std::string> lines;
        for (int row = 0; row < ROWS; ++row) {
            std::string line;
            for (int column = 0; column < GRAPHICS_COLUMNS; ++column) {
                const int code = taken[size_t(row)][size_t(column)] ? codes[size_t(row)][size_t(column)]
                                                                     : small_character_at(row, column);
                if (code == -1) line += ' ';
                else if (code == -2) line += '?';
                else append_code(line, uint8_t(code));
            }
            lines.push_back(std::move(line));
        }
        return lines;
    }

private:
    std::vector<uint8_t> pixels_;
    BigFontView font_;
    std::unordered_map<uint64_t, uint8_t> character_of_;

    uint8_t pixel(int x, int y) const { return pixels_[size_t(y * WIDTH + x)]; }

    // Eight rows of eight bits fill the 64 bits exactly, the top row in the highest byte, so two
    // different patterns never share a key.
    static uint64_t pattern_key(const std::array<uint8_t, 8>& rows) {
        uint64_t key = 0;
        for (uint8_t r : rows) key = (key << 8) | r;
        return key;
    }

    // The caller keeps row + 2 and column + 1 inside the grid; nothing is checked here.
    static bool block_taken(const std::array<std::array<bool, GRAPHICS_COLUMNS>, ROWS>& taken, int row, int column) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                if (taken[size_t(row + r)][size_t(column + c)]) return true;
        return false;
    }

    // The index of the first non-blank glyph whose pixels the block's value-3
    // pixels are, or -1.
    int big_letter_at(int row, int column) const {
        // With no font given, the whole screen is read as 8x8 characters.
        if (font_.stored == nullptr) return -1;
        std::array<uint16_t, GLYPH_ROWS> threes{}, twos{};
        bool any = false;
        for (int y = 0; y < GLYPH_ROWS; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint8_t p = pixel(column * 8 + x, row * 8 + y);
                // The leftmost pixel goes in the top bit, as in the stored font, so that whole
                // rows can be compared at once.
                const uint16_t bit = uint16_t(0x8000 >> x);
                if (p == 3) { threes[size_t(y)] |= bit; any = true; }
                if (p == 2) twos[size_t(y)] |= bit;
            }
        // Needed because pixels of value 2 are ignored in the comparison: a block filled with them
        // alone would otherwise match the first non-blank glyph.
        if (!any) return -1;
        for (int g = 0; g < font_.glyphs; ++g) {
            const uint8_t* glyph = font_.stored + size_t(g) * GLYPH_BYTES;
            bool blank = true, equal = true;
            for (int y = 0; y < GLYPH_ROWS && equal; ++y) {
                const uint16_t bits = uint16_t((glyph[2 * y] << 8) | glyph[2 * y + 1]);
                if (bits != 0) blank = false;
                // Bits that differ count only where the screen has no pixel of value 2. For a
                // glyph row 0x1800 with threes 0x1000 and twos 0x0800, the difference 0x0800 is
                // masked away and the row matches. A pixel of value 1 counts as unset.
                equal = ((bits ^ threes[size_t(y)]) & ~twos[size_t(y)]) == 0;
            }
            // `blank` is complete only when `equal` still holds, since a mismatch ends the row
            // loop early.
            if (equal && !blank) return g;
        }
        return -1;
    }

    // A code, ' ' for an empty cell, or -2.
    int small_character_at(int row, int column) const {
        // Collects the cell's non-zero pixels into the form of a character pattern, whichever
        // single value they have, so the same letter is recognised in any of the three colours.
        std::array<uint8_t, 8> rows{};
        uint8_t value = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const uint8_t p = pixel(column * 8 + x, row * 8 + y);
                if (p == 0) continue;
                // Two different non-zero values in one cell cannot be told apart as letter and
                // background, so the cell is unknown.
                if (value != 0 && p != value) return -2;
                value = p;
                rows[size_t(y)] |= uint8_t(0x80 >> x);
            }
        if (value == 0) return ' ';
        const auto found = character_of_.find(pattern_key(rows));
        return found == character_of_.end() ? -2 : found->second;
    }
};

}  // namespace

// The font and the patterns matter only in graphics mode; there the cursor fields keep their
// zeros.
ScreenText read_screen(const pc::DisplaySnapshot& display, BigFontView big_font, const CharacterPatterns& patterns) {
    ScreenText s;
    s.mode = display.mode;
    s.text_mode = is_text_mode(s.mode);
    if (s.text_mode) {
        s.cursor_row = display.cursor_row;
        s.cursor_column = display.cursor_column;
        s.lines = read_text_cells(display);
    } else {
        s.lines = GraphicsReader(display, big_font, patterns).read();
    }
    return s;
}

ScreenText read_screen(const pc::DisplaySnapshot& display, BigFontView big_font) {
    return read_screen(display, big_font, pc::cga::CHARACTER_SET);
}

// Only the text modes show a cursor, as in "mode 3 cursor 4 10". The lines are written with their
// trailing blanks.
std::string format_screen(const ScreenText& screen) {
    std::string out = "mode " + std::to_string(screen.mode);
    if (screen.text_mode)
        out += " cursor " + std::to_string(screen.cursor_row) + " " + std::to_string(screen.cursor_column);
    out += '\n';
    for (const std::string& line : screen.lines) out += line + '\n';
    return out;
}

}  // namespace host::headless
