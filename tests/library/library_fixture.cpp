// SPDX-License-Identifier: GPL-3.0-or-later
// The library tests' host, folders and screen helpers.
#include "library_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>

#include "support/story_machine.h"
#include "library/story_files.h"
#include "pc/bios/video.h"
#include "pc/dos/dos.h"
#include "pc/keyboard_input.h"
#include "pc/memory.h"
#include "keyboard/keyboard_hook.h"
#include "drawing/pictures.h"
#include "drawing/screen.h"

namespace kibo::testing {

// Gives the library tests their ground: story files with a chosen mode, a machine set up as after
// start-up, and checks of the graphics screen. Text is checked by drawing the expected letters on
// a second machine and comparing video memory, so the helpers need both machines in mode 4, which
// SetUp sets for the test's own. In this write an existing file is made writable first, so that
// one left read-only can be replaced, and the wanted mode is set only after closing.
void StoryDir::write(const std::string& name, const std::vector<uint8_t>& bytes, unsigned mode) const {
    const std::string path = file(name);
    chmod(path.c_str(), 0644);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    chmod(path.c_str(), mode);
}

void StoryDir::write(const std::string& name, const std::string& bytes) const { write(name, bytes_of(bytes)); }

std::vector<uint8_t> StoryDir::read(const std::string& name) const {
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    std::ifstream in(file(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> bytes_of(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

void LibraryTest::SetUp() {
    // The machine comes first, since the data area is built on it and the calls below work through
    // that area.
    machine = std::make_unique<pc::Machine>(&host, support::story_machine(dir.path(), state.path()));
    d = std::make_unique<DataArea>(*machine);
    // Points into the DOS transfer area in the machine's memory; found_names reads each name from
    // there after a find.
    d->library.found_name = pc::far_add(pc::dos::get_transfer_address(*machine), pc::dos::FIND_NAME);
    expand_big_font(*d);
    install_keyboard_hook(*d);
    pc::bios::set_video_mode(*machine, 4);
}

// Fails a test whose program stopped reading before the script of keys was used up.
void LibraryTest::TearDown() { EXPECT_TRUE(host.done()) << "keys of the script were left over"; }

void LibraryTest::set_title(const std::string& title) {
    StoryTitle& t = d->library.current_title;
    // Cleared first so that no letters of a longer title set earlier stay behind the new one.
    t.title_chars.fill(0);
    for (size_t i = 0; i < title.size() && i < MAX_TITLE_LENGTH; ++i) t.title_chars[i] = uint8_t(title[i]);
    t.title_length = uint16_t(title.size());
}

std::string LibraryTest::title() const {
    const StoryTitle& t = d->library.current_title;
    return std::string(t.title_chars.begin(), t.title_chars.begin() + std::min<int>(t.title_length, 8));
}

std::vector<uint8_t> LibraryTest::story_run() const {
    const auto& b = d->story.buffer;
    // Also stops at the buffer's end, so a buffer without a zero cell is returned whole.
    size_t n = 0;
    while (n < b.size() && b[n] != 0) ++n;
    return std::vector<uint8_t>(b.begin(), b.begin() + long(n));
}

void LibraryTest::put_lines(const std::vector<std::string>& lines, uint16_t stride) {
    d->story.buffer.fill(0);
    for (size_t k = 0; k < lines.size(); ++k) {
        EXPECT_LE(lines[k].size(), stride);
        std::copy(lines[k].begin(), lines[k].end(), d->story.buffer.begin() + long(k * stride));
    }
}

std::vector<std::string> LibraryTest::found_names() {
    std::vector<std::string> names;
    for (uint8_t count = 0; find_story_file(*d, count); ++count) {
        std::string name;
        // Thirteen bytes hold the longest DOS name: eight letters, a dot, three more and the
        // closing zero.
        for (uint16_t i = 0; i < 13; ++i) {
            const uint8_t c = pc::memory::read_byte(*machine, pc::far_add(d->library.found_name, i));
            if (c == 0) break;
            name += char(c);
        }
        names.push_back(name);
        // Without this stop the 8-bit count would wrap from 255 to 0 and the loop would go on.
        if (count == 255) break;
    }
    return names;
}

bool shows_text(const pc::Machine& m, const std::string& text, CellPos at) {
    pc::Machine scratch(nullptr);
    DataArea sd(scratch);
    pc::bios::set_video_mode(scratch, 4);
    std::vector<uint8_t> p(text.size() + 1);
    // draw_text takes a length byte followed by the letters, so the text can have at most 255.
    p[0] = uint8_t(text.size());
    std::copy(text.begin(), text.end(), p.begin() + 1);
    draw_text(sd, p.data(), at);
    const auto a = pc::memory::screen(m);
    const auto b = pc::memory::screen(scratch);
    for (size_t i = 0; i < text.size(); ++i)
        for (int line = 0; line < 8; ++line) {
            const int y = at.row * 8 + line;
            const size_t offset = size_t((y % 2) * 8192 + (y / 2) * 80 + (at.column + int(i)) * 2);
            if (a[offset] != b[offset] || a[offset + 1] != b[offset + 1]) return false;
        }
    return true;
}

bool shows_text(const pc::Machine& m, const PlacedText& text) {
    // The first element is the length, so the letters start at index 1.
    return shows_text(m, std::string(text.text + 1, text.text + 1 + text.text[0]), text.at);
}

uint8_t pixel(const pc::Machine& m, int x, int y) {
    const uint8_t byte = pc::memory::screen(m)[size_t((y % 2) * 8192 + (y / 2) * 80 + x / 4)];
    // A byte holds four pixels, the leftmost in the top two bits. For x = 5 it is byte 1 of the
    // line, shifted right by 4.
    return uint8_t((byte >> (6 - 2 * (x % 4))) & 3);
}

bool colour_2_box(const pc::Machine& m, Box& box) {
    bool any = false;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            if (pixel(m, x, y) != 2) continue;
            // The first hit starts the box; growing it from whatever the caller passed in, such as
            // zeros, would stretch it to there. With no hit the caller's box is left as it was.
            if (!any) box = {x, x, y, y};
            box = {std::min(box.x0, x), std::max(box.x1, x), std::min(box.y0, y), std::max(box.y1, y)};
            any = true;
        }
    return any;
}

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "x " << b.x0 << "-" << b.x1 << ", y " << b.y0 << "-" << b.y1;
}

}  // namespace kibo::testing

namespace kibo::testing {

std::vector<uint8_t> big_cell_pixels(const pc::Machine& m, CellPos at) {
    std::vector<uint8_t> out;
    for (int y = at.row * 8; y < at.row * 8 + 24; ++y)
        for (int x = at.column * 8; x < at.column * 8 + 16; ++x) out.push_back(pixel(m, x, y));
    return out;
}

std::vector<uint8_t> big_glyph_pixels(uint8_t code) {
    pc::Machine scratch(nullptr);
    DataArea sd(scratch);
    // Big letters need the same preparation here as SetUp gives the test's machine, or the glyphs
    // would not be comparable.
    expand_big_font(sd);
    pc::bios::set_video_mode(scratch, 4);
    sd.screen.letter_size = LetterSize::BIG;
    sd.screen.draw_pos = cell_draw_pos({0, 0});
    draw_char(sd, code);
    return big_cell_pixels(scratch, {0, 0});
}

bool shows_big_text(const pc::Machine& m, const std::string& text, CellPos at, int cursor_letter) {
    for (size_t i = 0; i < text.size(); ++i) {
        // A big letter is two grid cells wide, so letter 3 starts six columns to the right of the
        // first.
        std::vector<uint8_t> shown = big_cell_pixels(m, {at.row, uint8_t(at.column + 2 * i)});
        std::vector<uint8_t> glyph = big_glyph_pixels(uint8_t(text[i]));
        if (int(i) == cursor_letter) {
            // The block cursor covers scan lines 16 to 18 of the cell.
            std::fill(shown.begin() + 16 * 16, shown.begin() + 19 * 16, uint8_t(0));
            // Blanked in both copies, so these 48 values, indexes 256 to 303, match whatever the
            // cursor left there.
            std::fill(glyph.begin() + 16 * 16, glyph.begin() + 19 * 16, uint8_t(0));
        }
        if (shown != glyph) return false;
    }
    return true;
}

}  // namespace kibo::testing
