// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a story that cannot be opened or saved: where they stand,
// in which colours, and that each waits for one new key.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "drawing/screen.h"
#include "library/story_messages.h"
#include "library_fixture.h"
#include "pc/bios/video.h"
#include "pc/keyboard_input.h"
#include "pc/memory.h"
#include "state/language.h"
#include "support/screen_texts.h"

namespace kibo {
namespace {

constexpr uint8_t SCAN_ESC = 0x01, SCAN_SPACE = 0x39;
const std::string NOT_SAVED = testing::text_codes(TEXTS.status_line.msg_not_saved);
const int NOT_SAVED_AT = TEXTS.status_line.not_saved_column;

class StoryMessages : public testing::LibraryTest {
protected:
    // The key that led here (Esc in the editor) is still down when the
    // message comes up, and goes up a moment later.
    void esc_still_down() {
        pc::keyboard::host_key(*machine, SCAN_ESC, true);
        host.at_next_wait([](pc::Machine& m) { pc::keyboard::host_key(m, SCAN_ESC, false); });
    }
    // Row 24 of the graphics screen shows `text` from `column` in colour 2.
    bool status_row_shows(const std::string& text, int column) {
        pc::Machine scratch(nullptr);
        DataArea sd(scratch);
        pc::bios::set_video_mode(scratch, 4);
        std::string row(40, ' ');
        row.replace(size_t(column), text.size(), text);
        std::string p = char(row.size()) + row;
        draw_text(sd, reinterpret_cast<const uint8_t*>(p.data()), {24, 0});
        for (int y = 192; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (testing::pixel(*machine, x, y) != (testing::pixel(scratch, x, y) == 3 ? 2 : 0)) return false;
        return true;
    }
    std::string text_row(int row) const {
        std::string out;
        for (int c = 0; c < 40; ++c) out += char(pc::memory::screen(*machine)[size_t(row * 80 + c * 2)]);
        return out;
    }
};

TEST_F(StoryMessages, NotSavedStandsOnTheBigStatusRowInItsColourUntilANewKey) {
    for (int c = 0; c < 40; ++c) {  // a status line to cover
        pc::bios::set_cursor_position(*machine, 0, 24, uint8_t(c));
        pc::bios::write_char(*machine, 'X', 0, 2, 1);
    }
    esc_still_down();
    host.check([this] { EXPECT_TRUE(status_row_shows(NOT_SAVED, NOT_SAVED_AT)); });
    host.key(SCAN_SPACE);
    show_not_saved(*d);
    EXPECT_TRUE(status_row_shows("", 0)) << "the row is left blank for the status line";
}

// The LITTLE status row mixes the scheme's attribute with its inverse (under
// the page label and the insert indicator); the message stands in the
// inverse alone, the rest of the row in the scheme's attribute, as the row
// is left for the status line.
TEST_F(StoryMessages, NotSavedStandsOnTheLittleStatusRowInOneAttribute) {
    struct Scheme {
        uint8_t attribute, inverse;
    };
    for (uint8_t scheme : std::initializer_list<uint8_t>{0, 2}) {
        const Scheme colours = scheme == 0 ? Scheme{0x1F, 0x71} : Scheme{0x4F, 0x74};
        d->screen.colour_scheme = scheme;
        d->screen.letter_size = LetterSize::LITTLE;
        pc::bios::set_video_mode(*machine, 1);
        auto screen = pc::memory::screen(*machine);
        for (int c = 0; c < 40; ++c) {
            screen[size_t(24 * 80 + c * 2)] = 'X';
            screen[size_t(24 * 80 + c * 2 + 1)] = c < 7 || c >= 30 ? colours.inverse : colours.attribute;
        }
        const auto attribute_at = [this](int c) { return pc::memory::screen(*machine)[size_t(24 * 80 + c * 2 + 1)]; };
        esc_still_down();
        host.check([&] {
            std::string row = std::string(size_t(NOT_SAVED_AT), ' ') + NOT_SAVED;
            row.resize(40, ' ');
            EXPECT_EQ(row, text_row(24));
            for (int c = 0; c < 40; ++c) {
                const bool message = c >= NOT_SAVED_AT && c < NOT_SAVED_AT + int(NOT_SAVED.size());
                EXPECT_EQ(message ? colours.inverse : colours.attribute, attribute_at(c)) << "column " << c;
            }
        });
        host.key(SCAN_SPACE);
        show_not_saved(*d);
        EXPECT_EQ(std::string(40, ' '), text_row(24));
        for (int c = 0; c < 40; ++c) EXPECT_EQ(colours.attribute, attribute_at(c)) << "column " << c;
    }
}

TEST_F(StoryMessages, NotOpenedIsAScreenOfItsOwnUntilANewKey) {
    pc::bios::set_cursor_position(*machine, 0, 4, 17);
    pc::bios::write_char(*machine, 'Z', 0, 3, 1);  // the heading of the list before
    pc::keyboard::host_key(*machine, 0x1C, true);
    host.at_next_wait([](pc::Machine& m) { pc::keyboard::host_key(m, 0x1C, false); });
    host.check([this] {
        const auto& texts = TEXTS.messages;
        EXPECT_TRUE(testing::shows_text(*machine, texts.msg_not_opened));
        EXPECT_TRUE(testing::shows_text(*machine, texts.msg_not_opened_key));
        EXPECT_TRUE(testing::shows_text(*machine, " ", {4, 17}));
    });
    host.key(SCAN_SPACE);
    show_not_opened(*d);
}

// Each line on standard error stays one line, whatever names from outside
// it holds: a control character is written as an escape, the rest (UTF-8
// too) as it stands, and a reason in parts is written whole.
TEST(StoryFaultLine, ControlCharactersInItAreWrittenAsEscapes) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> reason;
        std::string line;
    };
    const Case cases[] = {
        {"the story was not saved", {"CAT.KBO: access denied", "; a copy is kept in ", "/home/ana/Cuentos ñ/CAT.KBO"},
         "the story was not saved: CAT.KBO: access denied; a copy is kept in /home/ana/Cuentos ñ/CAT.KBO"},
        {"what", {"/tmp/two\nlines/and\ra\ttab"}, "what: /tmp/two\\nlines/and\\ra\\ttab"},
        {"a\x1B[31m", {"\x01", "\x7F", ""}, "a\\x1B[31m: \\x01\\x7F"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        report_story_fault(c.what, c.reason);
        EXPECT_EQ(std::string(TEXTS.program_name) + ": " + c.line + "\n", ::testing::internal::GetCapturedStderr());
    }
}

}  // namespace
}  // namespace kibo
