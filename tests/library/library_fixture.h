// SPDX-License-Identifier: GPL-3.0-or-later
// What the library's tests share: a host that types a script of keys when the
// program reads one, a machine on a folder of its own, and helpers to make
// and read story files and to look at the graphics screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "state/language.h"
#include "state/types.h"
#include "state/data_area.h"
#include "support/fake_host.h"
#include "support/run_kibo.h"

namespace kibo::testing {

// A temporary folder for story files, read and written as bytes (these
// hide TempDir's text forms) and with the mode of each file chosen.
class StoryDir : public TempDir {
public:
    void write(const std::string& name, const std::vector<uint8_t>& bytes, unsigned mode = 0644) const;
    void write(const std::string& name, const std::string& bytes) const;
    std::vector<uint8_t> read(const std::string& name) const;
};

std::vector<uint8_t> bytes_of(const std::string& s);

// A machine on a temporary folder, in graphics mode with the keyboard hook
// in place and the transfer area's name field found, as start-up leaves it.
class LibraryTest : public ::testing::Test {
protected:
    StoryDir dir;
    TempDir state;  // the recovery copies' state home
    // Keys reach the program while it waits in a key read, one key each time,
    // as a child types at a screen that waits for them; a check runs at the
    // key read it stands before.
    FakeHost host;
    std::unique_ptr<pc::Machine> machine;
    std::unique_ptr<DataArea> d;

    void SetUp() override;
    void TearDown() override;

    void set_title(const std::string& title);
    std::string title() const;
    // The story buffer from its start up to its first empty cell.
    std::vector<uint8_t> story_run() const;
    // Puts a story into the buffer in line form, one line of the stride each.
    void put_lines(const std::vector<std::string>& lines, uint16_t stride);
    // The DOS names of the story files in the order a search finds them.
    std::vector<std::string> found_names();
};

// Whether the 8x8 cells from `at` show `text` as draw_text draws it: the
// text is drawn on a machine of its own and the cells are compared.
bool shows_text(const pc::Machine& m, const std::string& text, CellPos at);
// The same for a text of the language set at its place.
bool shows_text(const pc::Machine& m, const PlacedText& text);
// The pixel value (0 to 3) of the graphics screen at (x, y).
uint8_t pixel(const pc::Machine& m, int x, int y);
// The smallest box around the pixels of value 2 (the marker or cursor);
// false when there are none.
struct Box {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    friend bool operator==(const Box&, const Box&) = default;
};
bool colour_2_box(const pc::Machine& m, Box& box);
std::ostream& operator<<(std::ostream& os, const Box& b);

// The 16x24 pixel values of the big-letter cell whose top-left grid cell is
// `at`, row by row.
std::vector<uint8_t> big_cell_pixels(const pc::Machine& m, CellPos at);
// What draw_char draws in big letters for `code`.
std::vector<uint8_t> big_glyph_pixels(uint8_t code);
// Whether the big letters from `at` show `text`; the letter `cursor_letter`
// (or none, -1) is compared without the scan lines the block cursor covers.
bool shows_big_text(const pc::Machine& m, const std::string& text, CellPos at, int cursor_letter = -1);

}  // namespace kibo::testing
