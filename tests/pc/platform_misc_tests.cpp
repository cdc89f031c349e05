// SPDX-License-Identifier: GPL-3.0-or-later
// Memory by segment and offset, the printer port with nothing plugged in, and
// code page 437.
#include <gtest/gtest.h>

#include <string>

#include "pc/bios/keyboard.h"
#include "pc/bios/printer.h"
#include "pc/code_page_437.h"
#include "pc/machine.h"
#include "pc/memory.h"

namespace pc::testing {
namespace {

// Checks three small services of the platform, each test on its own. Memory is written through
// segment and offset pairs and looked up again in the machine's own fields or by another address.
// The printer is asked for its status with no device attached. For code page 437, strict
// conversion must give back the same code both ways, while the conversion for typed text may
// replace an accented letter by its plain one.
TEST(Memory, AddressesReachTheBiosDataTheProgramSegmentAndTheScreen) {
    Machine m(nullptr);
    // An address is the segment times 16 plus the offset: 0040:0017 and 0000:0417 both come to
    // 417h.
    memory::write_byte(m, FarPtr{0x0040, 0x0017}, 0x42);
    EXPECT_EQ(0x42, bios::keyboard_flags(m));
    EXPECT_EQ(0x42, memory::read_byte(m, FarPtr{0x0000, 0x0417})) << "the same byte by another segment";
    memory::write_byte(m, FarPtr{memory::PROGRAM_SEGMENT, memory::TRANSFER_AREA_OFFSET}, 0x99);
    EXPECT_EQ(0x99, m.psp[0x80]);
    // Taken just before the screen write, so the earlier writes cannot account for the change
    // checked below.
    const uint32_t before = m.cga.generation;
    // The last byte of the 16 KB screen, at BBFFFh. Segment BC00h with the same offset is 16 KB
    // higher, at BFFFFh, and must show the same byte.
    memory::write_byte(m, FarPtr{0xB800, 0x3FFF}, 0x77);
    EXPECT_EQ(0x77, memory::screen(std::as_const(m))[0x3FFF]);
    EXPECT_NE(before, m.cga.generation) << "a screen write is a change for the host";
    EXPECT_EQ(0x77, memory::read_byte(m, FarPtr{0xBC00, 0x3FFF})) << "the 16 KB repeat up to BFFFh";
    EXPECT_EQ(0xFF, memory::read_byte(m, FarPtr{0x2000, 0x0000}));
    memory::write_byte(m, FarPtr{0x2000, 0x0000}, 0x12);  // nothing there: lost
    EXPECT_EQ(0xFF, memory::read_byte(m, FarPtr{0x2000, 0x0000}));
}

TEST(Printer, WithNothingPluggedInIsNotOnLine) {
    Machine m(nullptr);
    EXPECT_EQ(0x28, bios::printer_status(m, 0));
    // Passes if either error bit is set in the status that comes back.
    EXPECT_NE(0, bios::print_char(m, 0, 'A') & (bios::PRINTER_IO_ERROR | bios::PRINTER_OUT_OF_PAPER));
}

TEST(CodePage437, MapsBothWays) {
    struct Pair {
        uint8_t code;
        uint32_t codepoint;
    };
    for (const Pair& p : {Pair{0x01, 0x263A}, Pair{0x03, 0x2665}, Pair{0x11, 0x25C4}, Pair{0x1F, 0x25BC},
                          Pair{0x20, 0x20}, Pair{'A', 'A'}, Pair{0x7E, '~'}, Pair{0x7F, 0x2302},
                          Pair{0x80, 0x00C7}, Pair{0x81, 0x00FC}, Pair{0x9E, 0x20A7}, Pair{0xA0, 0x00E1},
                          Pair{0xA4, 0x00F1}, Pair{0xA5, 0x00D1}, Pair{0xA8, 0x00BF}, Pair{0xAD, 0x00A1},
                          Pair{0xB0, 0x2591}, Pair{0xC5, 0x253C}, Pair{0xDB, 0x2588}, Pair{0xE1, 0x00DF},
                          Pair{0xE6, 0x00B5}, Pair{0xFE, 0x25A0}, Pair{0xFF, 0x00A0}}) {
        EXPECT_EQ(p.codepoint, cp437_to_unicode(p.code)) << int(p.code);
        EXPECT_EQ(p.code, unicode_to_cp437(p.codepoint)) << p.codepoint;
    }
    // Checked apart from the pairs because it works one way only: the blank converts back to 20h,
    // not to 00h.
    EXPECT_EQ(0x20u, cp437_to_unicode(0x00)) << "code 00h shows as a blank";
}

TEST(CodePage437, EveryCodeComesBackAndOthersAreLacking) {
    // Starts at 1, since code 0 does not come back, and 0 is also the answer for a character the
    // set lacks.
    for (int code = 1; code < 256; ++code)
        EXPECT_EQ(code, unicode_to_cp437(cp437_to_unicode(uint8_t(code)))) << code;
    EXPECT_EQ(0x0D, unicode_to_cp437('\r'));
    // Two characters may share a code: E1h itself converts to the sharp s, 00DFh, not to beta.
    EXPECT_EQ(0xE1, unicode_to_cp437(0x03B2)) << "beta is typed for the sharp s";
    for (uint32_t lacking : {0x20ACu, 0x00E3u, 0x1F600u, 0x0100u}) EXPECT_EQ(0, unicode_to_cp437(lacking));
}

// What a host's text input becomes: the set's own character where it has one
// (É stays 90h), a marked letter it lacks as its letter, nothing for the rest.
TEST(CodePage437, TypedLettersTheSetLacksAreTypedAsTheirLetter) {
    struct Typed {
        uint32_t codepoint;
        uint8_t code;
    };
    // The strict conversion gives 0 for 00E3h, but here it becomes a plain a. Letters with no such
    // replacement, such as 00D8h, still give 0.
    for (const Typed& t : {Typed{0x00C1, 'A'}, Typed{0x00CD, 'I'}, Typed{0x00D3, 'O'}, Typed{0x00DA, 'U'},
                           Typed{0x00C0, 'A'}, Typed{0x00D5, 'O'}, Typed{0x00E3, 'a'}, Typed{0x00FD, 'y'},
                           Typed{0x0106, 'C'}, Typed{0x015F, 's'}, Typed{0x0178, 'Y'}, Typed{0x017E, 'z'},
                           Typed{0x00C9, 0x90}, Typed{0x00F1, 0xA4}, Typed{0x00D1, 0xA5}, Typed{0x00DC, 0x9A},
                           Typed{0x00BF, 0xA8}, Typed{0x00C6, 0x92}, Typed{'E', 'E'}, Typed{'\r', 0x0D},
                           Typed{0x00D8, 0}, Typed{0x00DE, 0}, Typed{0x00D0, 0}, Typed{0x0141, 0}, Typed{0x0152, 0},
                           Typed{0x00D7, 0}, Typed{0x20AC, 0}, Typed{0x0180, 0}, Typed{0x1F600, 0}})
        EXPECT_EQ(t.code, typed_to_cp437(t.codepoint)) << std::hex << t.codepoint;
}

}  // namespace
}  // namespace pc::testing
