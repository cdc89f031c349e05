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

#include "pc/host.h"
#include "pc/machine.h"
#include "state/types.h"
#include "state/data_area.h"
#include "support/run_kibo.h"

namespace kibo::testing {

// Keys reach the program only while it waits in a key read, one key (press
// and release) each time, as a child types at a screen that is waiting for
// them; every other wait just moves the virtual clock on. A check runs at the
// key read it stands before.
class ScriptHost : public pc::Host {
public:
    uint64_t now = 0;
    int tones_started = 0;  // times the speaker began to sound

    void key(uint8_t scan, bool extended = false);
    // A key whose character comes from the host's text input.
    void character_key(uint8_t scan, uint8_t character);
    void check(std::function<void()> f);
    // Something that happens at the program's next wait of any kind, such as
    // letting go of a key held down since before.
    void at_next_wait(std::function<void(pc::Machine&)> f);
    void text(const std::string& letters);  // letters, digits, blanks, . and -
    bool done() const { return steps_.empty(); }

    uint64_t now_us() override { return now; }
    void wait(pc::Machine& m, pc::WaitReason reason, uint64_t deadline_us) override;
    void speaker(pc::Machine&, double hz) override;
    void shutdown(pc::Machine&, int) override {}

private:
    struct Step {
        std::function<void(pc::Machine&)> run;
        bool any_wait = false;
    };
    std::deque<Step> steps_;
    bool sounding_ = false;
    int idle_waits_ = 0;
};

// A temporary folder for story files, read and written as bytes (these
// hide TempDir's text forms) and with the mode of each file chosen.
class StoryDir : public TempDir {
public:
    void write(const std::string& name, const std::vector<uint8_t>& bytes, unsigned mode = 0644) const;
    void write(const std::string& name, const std::string& bytes) const;
    std::vector<uint8_t> read(const std::string& name) const;
    std::vector<std::string> names() const;  // every entry but . and ..
};

std::vector<uint8_t> bytes_of(const std::string& s);

// A machine on a temporary folder, in graphics mode with the keyboard hook
// in place and the transfer area's name field found, as start-up leaves it.
class LibraryTest : public ::testing::Test {
protected:
    StoryDir dir;
    ScriptHost host;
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
