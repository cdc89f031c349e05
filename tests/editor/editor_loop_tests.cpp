// SPDX-License-Identifier: GPL-3.0-or-later
// The editor loop: the status line in both styles, the page window, the keys
// that do nothing, F1 to F3, leaving with Esc and keeping the story when the
// window closes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "state/language.h"
#include "editor/editor_fixture.h"
#include "editor/editor_loop.h"
#include "editor/engine.h"
#include "support/machine_screen.h"
#include "library/story_files.h"
#include "pc/bios/video.h"
#include "pc/keyboard_input.h"
#include "pc/memory.h"
#include "drawing/screen.h"
#include "state/colours.h"
#include "support/screen_texts.h"

namespace kibo::testing {
namespace {

class EditorLoop : public EditorTest {
protected:
    std::string status_row() const {
        return testing::screen_rows(m)[24];
    }
    uint8_t little_attribute(int row, int column) const {
        return pc::memory::screen(m)[size_t(row * 80 + column * 2 + 1)];
    }
    std::vector<uint8_t> screen_memory() const {
        auto screen = pc::memory::screen(m);
        return {screen.begin(), screen.end()};
    }
    std::string shown_page() const { return status_row().substr(0, page_label(1).size()); }
    static int insert_length() { return TEXTS.status_line.msg_insert_on[0]; }
};

TEST_F(EditorLoop, OpensOnPageOneWithTheInsertIndicatorThatInsSwitches) {
    for (LetterSize size : {LetterSize::BIG, LetterSize::LITTLE}) {
        d.story.insert_mode = true;
        ASSERT_EQ(EditResult::DONE, open_editor(size));
        // The label at column 0, the indicator at its column, nothing else.
        const std::string on = status_row();
        EXPECT_EQ(status_row_with_insert_on(1, size), on);
        keys("{I}");
        EXPECT_FALSE(d.story.insert_mode);
        EXPECT_EQ(std::string(40 - page_label(1).size(), ' '), status_row().substr(page_label(1).size()));
        keys("{I}");
        EXPECT_EQ(on, status_row());
    }
}

TEST_F(EditorLoop, LittleStatusLineIsTheInverseOfTheScheme) {
    const uint8_t status[] = {0x71, 0x60, 0x74, 0x70};
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::LITTLE, "ONE"));
    for (size_t scheme = 0; scheme < 4; ++scheme) {
        EXPECT_EQ(SCHEME_ATTRIBUTES[scheme], little_attribute(0, 0));
        EXPECT_EQ(SCHEME_ATTRIBUTES[scheme], little_attribute(23, 39));
        const int indicator = insert_column(LetterSize::LITTLE);
        EXPECT_EQ(status[scheme], little_attribute(24, 0));
        EXPECT_EQ(status[scheme], little_attribute(24, int(page_label(1).size()) - 1));
        EXPECT_EQ(status[scheme], little_attribute(24, indicator));
        EXPECT_EQ(status[scheme], little_attribute(24, indicator + insert_length() - 1));
        EXPECT_EQ(SCHEME_ATTRIBUTES[scheme] >> 4, m.cga.colour_select & 0x0F);  // the border
        keys("{I}");
        EXPECT_EQ(SCHEME_ATTRIBUTES[scheme], little_attribute(24, indicator));  // indicator off: the scheme's own
        keys("{I}{2}");
    }
    EXPECT_EQ(0, d.screen.colour_scheme);
    EXPECT_EQ(0x1F, little_attribute(5, 5));
    EXPECT_EQ(expected_rows(), screen_rows());  // the characters stay
}

TEST_F(EditorLoop, BigF2ChangesBackgroundAndPalette) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "ONE"));
    const std::vector<uint8_t> before = screen_memory();
    keys("{2}");
    EXPECT_EQ(1, d.screen.colour_scheme);
    EXPECT_EQ(0, m.cga.colour_select & 0x0F);
    EXPECT_EQ(0, m.cga.colour_select & 0x20);  // palette 0
    EXPECT_EQ(before, screen_memory());        // the colours change, not the pixels
    keys("{2}{2}{2}");
    EXPECT_EQ(0, d.screen.colour_scheme);
    EXPECT_EQ(1, m.cga.colour_select & 0x0F);
}

// The menu hands the editor mode 4 with the mode's own palette; the editor
// opens in the whole scheme in force, whichever it is and in either size.
TEST_F(EditorLoop, OpensInTheWholeColourSchemeInForce) {
    for (uint8_t scheme = 0; scheme < 4; ++scheme) {
        d.screen.colour_scheme = scheme;
        ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "ONE"));
        EXPECT_EQ(SCHEME_GRAPHICS[scheme].background, m.cga.colour_select & 0x0F) << int(scheme);
        EXPECT_EQ(SCHEME_GRAPHICS[scheme].palette, (m.cga.colour_select >> 5) & 1) << int(scheme);
        ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::LITTLE, "ONE"));
        EXPECT_EQ(SCHEME_ATTRIBUTES[scheme], little_attribute(0, 0)) << int(scheme);
        EXPECT_EQ(SCHEME_ATTRIBUTES[scheme], little_attribute(23, 39)) << int(scheme);
        EXPECT_EQ(SCHEME_ATTRIBUTES[scheme] >> 4, m.cga.colour_select & 0x0F) << int(scheme);
    }
}

TEST_F(EditorLoop, PageChangesAtFiftyFiveLines) {
    struct Case {
        LetterSize size;
        uint16_t page_cell;
    };
    for (const Case& c : {Case{LetterSize::BIG, 1155}, Case{LetterSize::LITTLE, 2255}}) {
        ASSERT_EQ(EditResult::DONE, open_editor(c.size));
        keys(repeat("A#", 54));
        EXPECT_EQ(page_label(1), shown_page());
        keys("A#");
        EXPECT_EQ(c.page_cell, d.story.cursor_index);
        EXPECT_EQ(page_label(2), shown_page());
        keys("{U}");
        EXPECT_EQ(page_label(1), shown_page());
        keys("{D}X");  // back onto line 55 by typing at the end of line 54
        EXPECT_EQ(page_label(1), shown_page());
        keys("#");
        EXPECT_EQ(page_label(2), shown_page());
    }
}

TEST_F(EditorLoop, PageNumbersOfTwoDigits) {
    use_size(LetterSize::BIG);
    open_editor(LetterSize::BIG);
    d.story.page_start = uint16_t(10 * 1155);
    d.story.page_end = uint16_t(11 * 1155);
    d.story.cursor_index = uint16_t(11 * 1155);
    page_check(d);
    EXPECT_EQ(page_label(12), shown_page());
}

TEST_F(EditorLoop, KeysWithNoMeaningChangeNothing) {
    // Codes from 7Fh on are typed up to the build's last typed code (ADh in
    // Spanish) and ignored after it.
    std::vector<pc::KeyCode> ignored = {
        {0x09, 0x0F}, {0x01, 0x1E}, {0x1F, 0x0C}, {0xAE, 0x00}, {0xE9, 0x00}, {0xFF, 0x00},
        {0x00, 0x47}, {0x00, 0x4F}, {0x00, 0x49}, {0x00, 0x51}, {0x00, 0x3E}, {0x00, 0x44}, {0x00, 0x1E},
        {0x00, 0x0F}, {0x00, 0x85}, {0x0A, 0x1C}, {0x00, 0x00},
    };
    for (const pc::KeyCode key : {pc::KeyCode{0x7F, 0x0E}, pc::KeyCode{0x80, 0x00}, pc::KeyCode{0xAD, 0x00}})
        if (key.character > TEXTS.rules.last_typed_code) ignored.push_back(key);
    for (LetterSize size : {LetterSize::BIG, LetterSize::LITTLE}) {
        ASSERT_EQ(EditResult::DONE, open_editor(size, "THE CAT SAT ON THE MAT"));
        keys("{@5}");
        const std::vector<uint8_t> screen = screen_memory();
        const std::vector<std::string> before = lines();
        for (const pc::KeyCode key : ignored) {
            EXPECT_EQ(KeyOutcome::STAY, editor_key(d, key));
            EXPECT_EQ(before, lines());
            EXPECT_EQ(5, d.story.cursor_index);
            EXPECT_EQ(screen, screen_memory()) << int(key.character) << " " << int(key.scan);
            EXPECT_TRUE(d.story.insert_mode);
            EXPECT_EQ(0, d.screen.colour_scheme);
        }
    }
}

TEST_F(EditorLoop, BackspaceAtTheStartDoesNothing) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "ONE"));
    keys("{B}");
    EXPECT_EQ((std::vector<std::string>{"ONE"}), lines());
    EXPECT_EQ(0, d.story.cursor_index);
}

TEST_F(EditorLoop, F3ShowsTheStoryFromItsStartInTheOtherSize) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, repeat("ONE TWO THREE FOUR FIVE#", 40)));
    for (int i = 0; i < 60; ++i) keys("{D}");
    ASSERT_EQ(page_label(2), shown_page());
    keys("{3}");
    EXPECT_EQ(LetterSize::LITTLE, d.screen.letter_size);
    EXPECT_EQ(1, pc::bios::video_mode(m));
    EXPECT_EQ(0, d.story.cursor_index);
    EXPECT_EQ(0, d.story.screen_top);
    EXPECT_EQ(page_label(1), shown_page());
    EXPECT_EQ("ONE TWO THREE FOUR FIVE#", lines()[0]);
    EXPECT_EQ(expected_rows(), screen_rows());
    EXPECT_EQ(0x1F, little_attribute(3, 3));
    keys("{3}");
    EXPECT_EQ(LetterSize::BIG, d.screen.letter_size);
    EXPECT_EQ(4, pc::bios::video_mode(m));
    EXPECT_EQ(1, m.cga.colour_select & 0x0F);
    EXPECT_EQ("ONE TWO THREE FOUR ", lines()[0]);
    if (big_font_drawn()) {
        EXPECT_EQ(expected_rows(), screen_rows());
    }
}

// Everything a monitor shows of the machine, the text cursor included.
struct Shown {
    std::vector<uint8_t> memory;
    uint8_t mode, colour_select, cursor_row, cursor_column;
};

Shown shown(const pc::Machine& m) {
    const pc::DisplaySnapshot s = pc::display_snapshot(m);
    return {{s.memory.begin(), s.memory.end()}, s.mode, s.colour_select, s.cursor_row, s.cursor_column};
}

// What differs, for the failure message; empty when nothing does.
std::string differences(const Shown& before, const Shown& after) {
    std::ostringstream out;
    if (before.mode != after.mode) out << "mode " << int(before.mode) << " -> " << int(after.mode) << "; ";
    if (before.colour_select != after.colour_select)
        out << "colours " << int(before.colour_select) << " -> " << int(after.colour_select) << "; ";
    if (before.cursor_row != after.cursor_row || before.cursor_column != after.cursor_column)
        out << "cursor " << int(before.cursor_row) << "," << int(before.cursor_column) << " -> "
            << int(after.cursor_row) << "," << int(after.cursor_column) << "; ";
    size_t first = before.memory.size(), count = 0;
    for (size_t i = 0; i < before.memory.size(); ++i)
        if (before.memory[i] != after.memory[i]) {
            first = std::min(first, i);
            ++count;
        }
    if (count) out << count << " bytes of screen memory from offset " << first;
    return out.str();
}

// In either letter size and every colour scheme, with the text scrolled, the
// cursor inside it, marks and letters that reach below the line: the screen
// after the three help pages is the screen before, cell for cell and pixel
// for pixel, with the cursor on the same cell.
TEST_F(EditorLoop, F1BringsTheEditorScreenBackAsItWas) {
    constexpr uint8_t SCAN_ESC = 0x01, SCAN_F2 = 0x3C, SCAN_RIGHT = 0x4D;
    for (LetterSize size : {LetterSize::BIG, LetterSize::LITTLE}) {
        for (int scheme = 0; scheme < 4; ++scheme) {
            SCOPED_TRACE(::testing::Message() << (size == LetterSize::BIG ? "BIG" : "LITTLE") << ", scheme " << scheme);
            d.screen.colour_scheme = 0;
            ASSERT_EQ(EditResult::DONE, open_editor(size, repeat("ONE TWO jumpy, quiet FOUR#", 40)));
            keys(repeat("{2}", scheme) + repeat("{D}", 30) + "{R}{R}");
            ASSERT_NE(0, d.story.screen_top);
            const Shown before = shown(m);
            const uint16_t cursor = d.story.cursor_index, top = d.story.screen_top;
            const DrawPos place = d.screen.draw_pos;
            // An arrow and a function key turn the pages; Esc leaves the last.
            host.key(SCAN_RIGHT, true);
            host.key(SCAN_F2);
            host.key(SCAN_ESC);
            keys("{1}");
            ASSERT_TRUE(host.done()) << "the help pages did not take their three keys";
            EXPECT_EQ("", differences(before, shown(m)));
            EXPECT_EQ(cursor, d.story.cursor_index);
            EXPECT_EQ(top, d.story.screen_top);
            EXPECT_EQ(place, d.screen.draw_pos);
            EXPECT_EQ(size, d.screen.letter_size);
            EXPECT_EQ(scheme, d.screen.colour_scheme);
            // The next move leaves no trace of the cursor behind.
            keys("{R}{L}");
            EXPECT_EQ("", differences(before, shown(m)));
        }
    }
}

TEST_F(EditorLoop, BigBlockLeavesNoTraceAfterTheNextMove) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG));
    keys("ABCDEFGHIJKLMNOPQRST ");
    ASSERT_EQ((DrawPos{960, 0}), d.screen.draw_pos);
    auto screen = pc::memory::screen(m);
    EXPECT_EQ(0xAA, screen[960 + 640]);
    keys("{L}");
    for (size_t run : {size_t(0), size_t(80), size_t(8192)})
        for (size_t b = 0; b < 4; ++b) EXPECT_EQ(0, screen[960 + 640 + run + b]);
}

TEST_F(EditorLoop, EscSavesClearsAndLeavesOnTheMenuScreen) {
    d.story.insert_mode = false;
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::LITTLE, "THE CAT SAT ON THE MAT"));
    keys("{2}{@3}X");
    EXPECT_EQ(1, keys("\x1b"));
    EXPECT_EQ("THEXCAT SAT ON THE MAT", file());
    EXPECT_EQ("", story());
    EXPECT_FALSE(d.story.editor_open);
    EXPECT_EQ(4, pc::bios::video_mode(m));
    EXPECT_EQ(1, m.cga.colour_select & 0x0F);
    auto screen = pc::memory::screen(m);
    EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(LetterSize::LITTLE, d.screen.letter_size);
    EXPECT_EQ(1, d.screen.colour_scheme);
    EXPECT_FALSE(d.story.insert_mode);
    // Opening the title again lays the same text out afresh.
    ASSERT_EQ(LoadResult::OK, load_story(d));
    d.story.editor_open = true;
    ASSERT_EQ(EditResult::DONE, editor_start(d));
    EXPECT_EQ((std::vector<std::string>{"THEXCAT SAT ON THE MAT"}), lines());
}

TEST_F(EditorLoop, EscThatCannotSaveStaysInTheEditorWithTheStory) {
    dir.write("CAT.KBO", "OLD");
    ASSERT_EQ(0, chmod((dir.path() + "/CAT.KBO").c_str(), 0444));
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "NEW STORY"));
    const uint16_t cursor = d.story.cursor_index;
    // The message waits for a key: any key goes on.
    host.character_key(0x39, ' ');
    EXPECT_EQ(0, keys("\x1b"));
    EXPECT_EQ("OLD", dir.read("CAT.KBO"));
    EXPECT_EQ("NEW STORY", story());
    EXPECT_TRUE(d.story.editor_open);
    EXPECT_EQ(cursor, d.story.cursor_index);
    EXPECT_EQ(page_label(1), shown_page());
    ASSERT_EQ(0, chmod((dir.path() + "/CAT.KBO").c_str(), 0644));
    EXPECT_EQ(1, keys("\x1b"));
    EXPECT_EQ("NEW STORY", file());
}

// A second Esc right after the not-saved message leaves all the same: the
// story is first kept in the recovery folder, and standard error names the
// copy. Any other key goes back to the story.
TEST_F(EditorLoop, ASecondEscAfterTheNotSavedMessageLeavesAfterARecoveryCopy) {
    dir.write("CAT.KBO", "OLD");
    ASSERT_EQ(0, chmod((dir.path() + "/CAT.KBO").c_str(), 0444));
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::LITTLE, "NEW STORY#THE END"));
    keys("{@3}X");
    host.character_key(0x39, ' ');
    EXPECT_EQ(0, keys("\x1b"));
    ASSERT_TRUE(d.story.editor_open);
    host.key(0x01);  // the message's key: Esc again
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(1, keys("\x1b"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ("OLD", dir.read("CAT.KBO"));
    EXPECT_FALSE(d.story.editor_open);
    EXPECT_EQ("", story());
    EXPECT_EQ(4, pc::bios::video_mode(m));
    const std::vector<RecoveredCopy> copies = recovered_copies(state.path());
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ("NEWX STORY\rTHE END", copies[0].content);
    EXPECT_EQ(0u, copies[0].name.find("CAT-")) << copies[0].name;
    EXPECT_NE(std::string::npos, said.find("not saved")) << said;
    EXPECT_NE(std::string::npos, said.find("CAT.KBO")) << said;
    EXPECT_NE(std::string::npos, said.find(state.path() + "/kibo/recovered/" + copies[0].name)) << said;
    EXPECT_FALSE(d.story.story_lost);
}

// With no copy either (the recovery folder refused, and no room for a new
// file anywhere), the editor is left all the same (the child is never
// trapped), and the program will end with the exit code that says so.
TEST_F(EditorLoop, AStoryNeitherSavedNorCopiedIsMarkedLost) {
    dir.write("CAT.KBO", "OLD");
    ASSERT_EQ(0, chmod((dir.path() + "/CAT.KBO").c_str(), 0444));
    state.write("kibo", "a file where the folder would go");
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "LOST"));
    files.create_error = ENOSPC;
    host.key(0x01);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(1, keys("\x1b"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(d.story.editor_open);
    EXPECT_TRUE(d.story.story_lost);
    EXPECT_NE(std::string::npos, said.find("no copy could be kept")) << said;
    EXPECT_NE(std::string::npos, said.find(state.path() + "/kibo: ")) << said;
    EXPECT_NE(std::string::npos, said.find("No space left")) << said;
    EXPECT_EQ("OLD", dir.read("CAT.KBO"));
    EXPECT_EQ(std::vector<std::string>{"CAT.KBO"}, dir.names());
}

TEST_F(EditorLoop, ClosingTheWindowOnAStoryThatCannotBeSavedKeepsACopy) {
    dir.write("CAT.KBO", "OLD");
    ASSERT_EQ(0, chmod((dir.path() + "/CAT.KBO").c_str(), 0444));
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "ONE#TWO"));
    keys("X");
    ::testing::internal::CaptureStderr();
    editor_close(d);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ("OLD", dir.read("CAT.KBO"));
    const std::vector<RecoveredCopy> copies = recovered_copies(state.path());
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ("XONE\rTWO", copies[0].content);
    EXPECT_NE(std::string::npos, said.find(copies[0].name)) << said;
}

TEST_F(EditorLoop, ClosingTheWindowSavesTheStoryAsEscWould) {
    ASSERT_EQ(EditResult::DONE, open_editor(LetterSize::BIG, "ONE#TWO"));
    keys("{@21}{L}X");
    editor_close(d);
    EXPECT_EQ("ONE#XTWO", file());
    EXPECT_FALSE(d.story.editor_open);
    dir.write("CAT.KBO", "KEPT");
    editor_close(d);  // the editor is no longer open: nothing more is written
    EXPECT_EQ("KEPT", dir.read("CAT.KBO"));
}

TEST_F(EditorLoop, KeyLoopTypesWhatTheKeyboardSends) {
    open_editor(LetterSize::BIG);
    clear_story(d);
    for (const auto& [scan, ch] : {std::pair{0x23, 'H'}, std::pair{0x17, 'I'}, std::pair{0x01, '\x1b'}}) {
        pc::keyboard::host_key(m, uint8_t(scan), true, false, true, uint8_t(ch));
        pc::keyboard::host_key(m, uint8_t(scan), false);
    }
    EXPECT_EQ(Next::MAIN_MENU, editor_loop(d));
    EXPECT_EQ("HI", file());
}

}  // namespace
}  // namespace kibo::testing
