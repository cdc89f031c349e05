// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS keyboard interrupt against the key codes a PC BIOS gives: shift
// states, locks, the numeric pad, the separate keys behind E0h, the host's
// characters and the 15-key buffer.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "pc/bios/keyboard.h"
#include "pc/keyboard_input.h"
#include "pc/machine.h"
#include "pc_helpers.h"

namespace pc::testing {
namespace {

// Drives the keyboard from the host's side and checks which character and scan code pairs end up
// in the BIOS key buffer. Calls to host_key or host_character only queue bytes; deliver hands them
// to the handler on vector 09h, and drain then empties the buffer without waiting, which is why
// many tests manage with a machine that has no host. A table covers single taps under modifiers
// and locks. The later tests cover held keys, characters supplied by the host, a full buffer and
// the buffer's place in memory.
constexpr uint8_t LSHIFT = 0x2A, RSHIFT = 0x36, CTRL = 0x1D, ALT = 0x38;
constexpr uint8_t NUM_LOCK_FLAG = 0x20, CAPS_LOCK_FLAG = 0x40, INSERT_FLAG = 0x80;

struct Modifier {
    uint8_t scan;
    bool extended;
};

// Holds the modifiers, taps the key, lets go; returns what the buffer got.
std::vector<KeyCode> type(Machine& m, std::vector<Modifier> modifiers, uint8_t scan, bool extended = false) {
    // The modifiers go down before the key and come up after it, so the handler meets the key
    // while they are in force. Nothing is handled until deliver, so the order of these calls is
    // the order the handler sees.
    for (const Modifier& mod : modifiers) keyboard::host_key(m, mod.scan, true, mod.extended);
    keyboard::host_key(m, scan, true, extended);
    keyboard::host_key(m, scan, false, extended);
    for (const Modifier& mod : modifiers) keyboard::host_key(m, mod.scan, false, mod.extended);
    deliver(m);
    // This takes everything in the buffer, including keys left there by earlier steps of the same
    // test.
    return drain(m);
}

struct KeyCase {
    const char* name;
    uint8_t locks;  // keyboard flags before the key
    std::vector<Modifier> modifiers;
    uint8_t scan;
    // Tells apart keys that share a scan code: 48h is the pad's 8 when false and the separate up
    // arrow when true.
    bool extended;
    // An empty list means that the key must put nothing in the buffer, as for Ctrl with a digit.
    std::vector<KeyCode> expected;
};

class KeyCodes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodes, GivesTheBiosCode) {
    const KeyCase& c = GetParam();
    Machine m(nullptr);
    // Set before any key is queued, so the locks hold for the whole case. With Caps Lock on and
    // Shift held, for instance, the two cancel out and scan 10h gives a small q.
    bios::keyboard_flags(m) = c.locks;
    EXPECT_EQ(c.expected, type(m, c.modifiers, c.scan, c.extended));
    // The modifiers have been released by now, so only the locks set at the start may remain. A
    // shift bit left behind would show up here.
    EXPECT_EQ(c.locks, bios::keyboard_flags(m)) << "the shift states follow the keys back up";
}

// The two Shift keys have scan codes of their own, while left and right Ctrl, like left and right
// Alt, differ only in the extended flag.
const Modifier L_SHIFT{LSHIFT, false}, R_SHIFT{RSHIFT, false}, L_CTRL{CTRL, false}, R_CTRL{CTRL, true};
const Modifier L_ALT{ALT, false}, R_ALT{ALT, true};

// The last argument takes each test's name from its row, so names must be unique and made of
// letters, digits and underscores. Among the rows, F1 (3Bh) moves to 54h with Shift, 5Eh with Ctrl
// and 68h with Alt.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyCodes,
    ::testing::Values(
        KeyCase{"letter", 0, {}, 0x1E, false, {{'a', 0x1E}}},
        KeyCase{"shifted_letter", 0, {L_SHIFT}, 0x1E, false, {{'A', 0x1E}}},
        KeyCase{"right_shift", 0, {R_SHIFT}, 0x2C, false, {{'Z', 0x2C}}},
        KeyCase{"caps_letter", CAPS_LOCK_FLAG, {}, 0x10, false, {{'Q', 0x10}}},
        KeyCase{"caps_and_shift", CAPS_LOCK_FLAG, {L_SHIFT}, 0x10, false, {{'q', 0x10}}},
        KeyCase{"caps_leaves_digits", CAPS_LOCK_FLAG, {}, 0x02, false, {{'1', 0x02}}},
        KeyCase{"digit", 0, {}, 0x0B, false, {{'0', 0x0B}}},
        KeyCase{"shifted_digit", 0, {L_SHIFT}, 0x03, false, {{'@', 0x03}}},
        KeyCase{"sign", 0, {}, 0x35, false, {{'/', 0x35}}},
        KeyCase{"shifted_sign", 0, {R_SHIFT}, 0x28, false, {{'"', 0x28}}},
        KeyCase{"enter", 0, {}, 0x1C, false, {{0x0D, 0x1C}}},
        KeyCase{"escape", 0, {}, 0x01, false, {{0x1B, 0x01}}},
        KeyCase{"backspace", 0, {}, 0x0E, false, {{0x08, 0x0E}}},
        KeyCase{"ctrl_backspace", 0, {L_CTRL}, 0x0E, false, {{0x7F, 0x0E}}},
        KeyCase{"tab", 0, {}, 0x0F, false, {{0x09, 0x0F}}},
        KeyCase{"back_tab", 0, {L_SHIFT}, 0x0F, false, {{0x00, 0x0F}}},
        KeyCase{"space", 0, {}, 0x39, false, {{0x20, 0x39}}},
        KeyCase{"ctrl_letter_first", 0, {L_CTRL}, 0x1E, false, {{0x01, 0x1E}}},
        KeyCase{"ctrl_letter_last", 0, {R_CTRL}, 0x2C, false, {{0x1A, 0x2C}}},
        KeyCase{"ctrl_digit_has_none", 0, {L_CTRL}, 0x02, false, {}},
        KeyCase{"alt_letter", 0, {L_ALT}, 0x1E, false, {{0x00, 0x1E}}},
        KeyCase{"alt_digit", 0, {L_ALT}, 0x02, false, {{0x00, 0x78}}},
        KeyCase{"f1", 0, {}, 0x3B, false, {{0x00, 0x3B}}},
        KeyCase{"f3", 0, {}, 0x3D, false, {{0x00, 0x3D}}},
        KeyCase{"f10", 0, {}, 0x44, false, {{0x00, 0x44}}},
        KeyCase{"shift_f1", 0, {L_SHIFT}, 0x3B, false, {{0x00, 0x54}}},
        KeyCase{"ctrl_f1", 0, {L_CTRL}, 0x3B, false, {{0x00, 0x5E}}},
        KeyCase{"alt_f1", 0, {R_ALT}, 0x3B, false, {{0x00, 0x68}}},
        KeyCase{"f11", 0, {}, 0x57, false, {{0x00, 0x85}}},
        KeyCase{"f12", 0, {}, 0x58, false, {{0x00, 0x86}}},
        // The numeric pad: arrows while NumLock and Shift agree, digits otherwise.
        KeyCase{"pad_up", 0, {}, 0x48, false, {{0x00, 0x48}}},
        KeyCase{"pad_left", 0, {}, 0x4B, false, {{0x00, 0x4B}}},
        KeyCase{"pad_right", 0, {}, 0x4D, false, {{0x00, 0x4D}}},
        KeyCase{"pad_down", 0, {}, 0x50, false, {{0x00, 0x50}}},
        KeyCase{"pad_home", 0, {}, 0x47, false, {{0x00, 0x47}}},
        KeyCase{"pad_end", 0, {}, 0x4F, false, {{0x00, 0x4F}}},
        KeyCase{"pad_page_up", 0, {}, 0x49, false, {{0x00, 0x49}}},
        KeyCase{"pad_page_down", 0, {}, 0x51, false, {{0x00, 0x51}}},
        KeyCase{"pad_delete", 0, {}, 0x53, false, {{0x00, 0x53}}},
        KeyCase{"pad_shift_digit", 0, {L_SHIFT}, 0x48, false, {{'8', 0x48}}},
        KeyCase{"pad_shift_point", 0, {R_SHIFT}, 0x53, false, {{'.', 0x53}}},
        KeyCase{"pad_numlock_digit", NUM_LOCK_FLAG, {}, 0x4B, false, {{'4', 0x4B}}},
        KeyCase{"pad_numlock_shift_arrow", NUM_LOCK_FLAG, {L_SHIFT}, 0x4B, false, {{0x00, 0x4B}}},
        KeyCase{"pad_five_without_numlock", 0, {}, 0x4C, false, {}},
        KeyCase{"pad_minus", 0, {}, 0x4A, false, {{'-', 0x4A}}},
        KeyCase{"pad_enter", 0, {}, 0x1C, true, {{0x0D, 0x1C}}},
        KeyCase{"pad_slash", 0, {}, 0x35, true, {{'/', 0x35}}},
        // The separate cursor keys are the pad's arrows whatever the locks say.
        KeyCase{"separate_up", 0, {}, 0x48, true, {{0x00, 0x48}}},
        KeyCase{"separate_right_numlock", NUM_LOCK_FLAG, {}, 0x4D, true, {{0x00, 0x4D}}},
        KeyCase{"separate_down_shift", 0, {L_SHIFT}, 0x50, true, {{0x00, 0x50}}},
        KeyCase{"separate_delete", NUM_LOCK_FLAG, {}, 0x53, true, {{0x00, 0x53}}},
        KeyCase{"windows_key", 0, {}, 0x5B, true, {}}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

// Holds a key long enough for the keyboard to repeat it, then lets go.
void hold(Machine& m, FakeHost& host, uint8_t scan, bool extended) {
    keyboard::host_key(m, scan, true, extended);
    host.now += 700'000;  // past the repeat delay: two repeats
    // Delivered while the key is still down, so the elapsed time counts as holding it. Queuing the
    // release first would leave no held key to repeat.
    deliver(m);
    keyboard::host_key(m, scan, false, extended);
    deliver(m);
}

TEST(KeyboardLocks, InsertTogglesOncePerPressAndItsRepeatsGiveNothing) {
    FakeHost host;
    Machine m(&host);
    bios::keyboard_flags(m) = 0;
    hold(m, host, 0x52, true);
    // One code for the whole hold. Draining here also keeps it out of the result of the next type
    // call.
    EXPECT_EQ((std::vector<KeyCode>{KeyCode{0x00, 0x52}}), drain(m));
    EXPECT_EQ(INSERT_FLAG, bios::keyboard_flags(m));
    // The pad's own Insert key, without the extended flag, works on the same bit, so this second
    // press turns it off again.
    EXPECT_EQ((std::vector<KeyCode>{KeyCode{0x00, 0x52}}), type(m, {}, 0x52));
    EXPECT_EQ(0, bios::keyboard_flags(m));
    // Shift+pad 0 is a digit: no toggle.
    EXPECT_EQ((std::vector<KeyCode>{KeyCode{'0', 0x52}}), type(m, {L_SHIFT}, 0x52));
    EXPECT_EQ(0, bios::keyboard_flags(m));
}

TEST(KeyboardLocks, LockKeysToggleOncePerPressAndGiveNoKey) {
    FakeHost host;
    Machine m(&host);
    bios::keyboard_flags(m) = 0;
    hold(m, host, 0x3A, false);
    // A toggle on every repeat would make the final state depend on how many repeats the hold
    // produced.
    EXPECT_EQ(CAPS_LOCK_FLAG, bios::keyboard_flags(m));
    // The hold above was not drained, so an empty result also shows that Caps Lock left nothing in
    // the buffer.
    EXPECT_TRUE(type(m, {}, 0x45).empty());
    // NumLock joins Caps Lock without disturbing it: 40h and 20h give 60h.
    EXPECT_EQ(CAPS_LOCK_FLAG | NUM_LOCK_FLAG, bios::keyboard_flags(m));
    EXPECT_TRUE(type(m, {}, 0x3A).empty());
    EXPECT_EQ(NUM_LOCK_FLAG, bios::keyboard_flags(m));
    EXPECT_TRUE(drain(m).empty());
}

TEST(KeyboardHostCharacters, TakeThePlaceOfTheUsLayoutForPrintableKeys) {
    Machine m(nullptr);
    bios::keyboard_flags(m) = 0;
    // A Spanish layout's key right of L gives n with tilde.
    keyboard::host_key(m, 0x27, true, false, true, 0xA4);
    // The release carries no character; the one given with the press is enough.
    keyboard::host_key(m, 0x27, false);
    // Its AltGr+2 gives an at sign.
    keyboard::host_key(m, ALT, true, true);
    // The right Alt is down here, yet the host's at sign is kept with scan 03h. Without a host
    // character, Alt and this key would give a zero character instead.
    keyboard::host_key(m, 0x03, true, false, true, '@');
    keyboard::host_key(m, 0x03, false);
    keyboard::host_key(m, ALT, false, true);
    deliver(m);
    EXPECT_EQ((std::vector<KeyCode>{{0xA4, 0x27}, {'@', 0x03}}), drain(m));
}

TEST(KeyboardHostCharacters, GiveWayToCtrlAltAndControlKeys) {
    Machine m(nullptr);
    bios::keyboard_flags(m) = 0;
    keyboard::host_key(m, CTRL, true);
    // The host says q, but Ctrl works from the key's place on the US layout: scan 1Eh is A there,
    // so the code is 01h and not the 11h of Ctrl+Q.
    keyboard::host_key(m, 0x1E, true, false, true, 'q');
    keyboard::host_key(m, 0x1E, false);
    keyboard::host_key(m, CTRL, false);
    keyboard::host_key(m, ALT, true);
    // With the left Alt the host's q is dropped as well, leaving character 0 and scan 1Eh.
    keyboard::host_key(m, 0x1E, true, false, true, 'q');
    keyboard::host_key(m, 0x1E, false);
    keyboard::host_key(m, ALT, false);
    // The host's NumLock may be on: the pad still gives the arrow.
    keyboard::host_key(m, 0x48, true, false, true, '8');
    keyboard::host_key(m, 0x48, false);
    keyboard::host_key(m, 0x1C, true, false, true, '\r');
    keyboard::host_key(m, 0x1C, false);
    deliver(m);
    EXPECT_EQ((std::vector<KeyCode>{{0x01, 0x1E}, {0x00, 0x1E}, {0x00, 0x48}, {0x0D, 0x1C}}), drain(m));
}

TEST(KeyboardHostCharacters, SuppressedPressGivesNothingButItsReleaseStillTravels) {
    Machine m(nullptr);
    std::vector<uint8_t> seen;
    // Copied before the vector is replaced, since the spy has to call on to it.
    const InterruptHandler bios = m.interrupts.vectors[0x09];
    // The handler is a plain function with a data pointer, so the lambda cannot capture; what it
    // needs travels in this struct. The struct must stay alive as long as bytes may be delivered.
    struct Spy {
        std::vector<uint8_t>* seen;
        InterruptHandler bios;
    } spy{&seen, bios};
    m.interrupts.vectors[0x09] = InterruptHandler{[](Machine& mm, void* data) {
        auto* s = static_cast<Spy*>(data);
        s->seen->push_back(mm.keyboard.data);
        // Passing the byte on lets the BIOS handler acknowledge it and end the interrupt. Without
        // that the following bytes would not arrive.
        s->bios.code(mm, s->bios.data);
    }, &spy};
    keyboard::host_key(m, 0x1A, true, false, false, 0, true);  // a dead key
    keyboard::host_key(m, 0x1A, false);
    // A character is announced but its code is 0, which stands for one the set lacks. The key must
    // not fall back to its US letter a.
    keyboard::host_key(m, 0x1E, true, false, true, 0);  // a character code page 437 lacks
    keyboard::host_key(m, 0x1E, false);
    deliver(m);
    EXPECT_TRUE(drain(m).empty());
    // A release is the press code with bit 7 set: 1Ah becomes 9Ah and 1Eh becomes 9Eh. All four
    // bytes reach the handler although no key reaches the buffer.
    EXPECT_EQ((std::vector<uint8_t>{0x1A, 0x9A, 0x1E, 0x9E}), seen);
}

TEST(KeyboardHostCharacters, TextWithoutAKeyTravelsOnTheUsKeyOrTheSpareKey) {
    Machine m(nullptr);
    bios::keyboard_flags(m) = 0;
    keyboard::host_character(m, 'A');
    keyboard::host_character(m, '?');
    keyboard::host_character(m, 0xA4);
    keyboard::host_character(m, 0x82);
    deliver(m);
    // A and ? come with the scan codes of their US keys, though no Shift was sent. The two
    // characters with no US key share scan 56h.
    EXPECT_EQ((std::vector<KeyCode>{{'A', 0x1E}, {'?', 0x35}, {0xA4, 0x56}, {0x82, 0x56}}), drain(m));
    // A key still held would go on to repeat, and no release from the host would follow to stop
    // it.
    EXPECT_FALSE(m.keyboard.held);
}

TEST(KeyBuffer, HoldsFifteenKeysInOrderAndLosesTheRest) {
    Machine m(nullptr);
    bios::keyboard_flags(m) = 0;
    // Sixteen keys, one more than fits. The last, h at 23h, is the one lost, so g at 22h ends the
    // result.
    const uint8_t letters[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                               0x18, 0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23};
    for (uint8_t scan : letters) {
        keyboard::host_key(m, scan, true);
        keyboard::host_key(m, scan, false);
    }
    deliver(m);
    const std::vector<KeyCode> got = drain(m);
    // ASSERT rather than EXPECT, because front and back must not be called on an empty vector.
    ASSERT_EQ(15u, got.size());
    EXPECT_EQ((KeyCode{'q', 0x10}), got.front());
    EXPECT_EQ((KeyCode{'g', 0x22}), got.back());
    // Once taken, the room is there again, round the end of the buffer.
    for (int round = 0; round < 20; ++round) {
        // One key in and one out, twenty times, is more than the buffer holds, so the positions
        // must wrap past its end at least once.
        EXPECT_EQ((std::vector<KeyCode>{KeyCode{'h', 0x23}}), type(m, {}, 0x23));
    }
}

TEST(KeyBuffer, LivesInTheBiosDataArea) {
    Machine m(nullptr);
    bios::keyboard_flags(m) = 0;
    type(m, {}, 0x1E);  // taken out again: head and tail have moved on
    keyboard::host_key(m, 0x30, true);
    deliver(m);
    // The head, and the tail two bytes further on at 1Ch, are offsets into this same area. A key
    // takes two bytes, character first, so b lies at 20h and its scan code at 21h.
    EXPECT_EQ(0x20, m.bios_data[0x1A]);
    EXPECT_EQ(0x22, m.bios_data[0x1C]);
    EXPECT_EQ('b', m.bios_data[0x20]);
    EXPECT_EQ(0x30, m.bios_data[0x21]);
    // With a key in the buffer neither this test nor the read below has to wait, so the missing
    // host does not matter.
    EXPECT_TRUE(bios::key_waiting(m));
    EXPECT_EQ((KeyCode{'b', 0x30}), bios::read_key(m));
}

}  // namespace
}  // namespace pc::testing
