// SPDX-License-Identifier: GPL-3.0-or-later
// A machine on a virtual clock, a fresh data area and a folder of its own for story
// files; the editor opened on a story, driven key by key, and the buffer read
// back as lines in a short notation: '#' a paragraph end, '.' an empty cell
// inside a line (a line's trailing empty cells are left off).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/engine.h"
#include "pc/machine.h"
#include "state/data_area.h"
#include "state/types.h"
#include "support/fake_host.h"
#include "support/faulty_files.h"
#include "support/run_kibo.h"

namespace kibo {
inline void PrintTo(const DrawPos& p, std::ostream* os) { *os << "{" << p.row_offset << ", " << p.column_offset << "}"; }
}  // namespace kibo

namespace kibo::testing {

// A fresh temporary folder, removed with the object.
// `piece` n times over.
std::string repeat(const std::string& piece, int n);

// The status line of this build: the page label with its number in its last
// two places, the insert indicator's column in each size, and the whole row
// as it stands with insert on.
std::string page_label(int page);
int insert_column(LetterSize size);
std::string status_row_with_insert_on(int page, LetterSize size);

// A fresh folder for story files, removed at the end.
using EditorDir = TempDir;

// The story text in the notation ('#' for a paragraph end) as codes.
std::string codes(std::string_view notation);
std::string notation(std::string_view codes);

class EditorTest : public ::testing::Test {
protected:
    EditorDir dir;
    TempDir state;  // the recovery copies' state home
    FakeHost host;  // time passes at once wherever the program waits for a time
    support::FaultyFiles files;  // the computer's, failing where a test says
    pc::MachineConfig config();
    std::unique_ptr<pc::Machine> machine = std::make_unique<pc::Machine>(&host, config());
    pc::Machine& m = *machine;
    std::unique_ptr<DataArea> area = std::make_unique<DataArea>(m);
    DataArea& d = *area;
    bool font_spread = false;

    // The letter size and its metrics, as F3 would leave them.
    void use_size(LetterSize size);
    // The story in run form (notation) under the title CAT, then the editor's
    // start steps on the menu's graphics screen, as WRITE leaves it.
    EditResult open_editor(LetterSize size, std::string_view story = "");
    // Each token through the key table: characters are typed ('#' is Enter),
    // {L} {R} {U} {D} arrows, {X} Del, {B} Backspace, {I} Ins, {1} {2} {3} F1 to
    // F3, {@n} puts the cursor on cell n. Stops at the first key that ends the
    // editor and returns its outcome (0 stay, 1 left, 2 full).
    int keys(std::string_view tokens);
    void put_cursor(uint16_t index);

    std::vector<std::string> lines() const;
    std::string story() const;       // every code in order, in the notation
    std::string saved_story() const;  // the buffer as save_story reads it, line by line
    std::string file(const std::string& name = "CAT.KBO") const { return notation(dir.read(name)); }

    // The screen as text, one string per text row of the current size: the
    // characters that the text area shows (big letters read through the font).
    std::vector<std::string> screen_rows() const;
    // What the text area ought to show: the visible cells of the lines from
    // screen_top, in the same form.
    std::vector<std::string> expected_rows() const;
    bool big_font_drawn() const;  // fails the test when the font is blank
};

}  // namespace kibo::testing
