// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's keyboard: KeyboardEvents as the browser gives them (a key's
// place in `code`, what the layout made of it in `key`), and what reaches the
// PC. The table itself is the one the window's keymap uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/keys/dom_keys.h"
#include "host/keys/key_table.h"
#include "support/sent_keys.h"

namespace host::keys {
namespace {

using support::Sent;
using support::dead;
using support::down;
using support::down_with;
using support::text;
using support::up;

constexpr DomModifiers NONE{};
constexpr DomModifiers CTRL{true, false, false, false};
constexpr DomModifiers ALT_GR_WINDOWS{true, true, true, false};  // AltGr as Windows reports it

class DomKeysTest : public ::testing::Test {
protected:
    support::RecordedKeys record;
    DomKeyTranslator keys{record};

    DomKeyUse tap(const char* code, const char* key, DomModifiers mods = NONE) {
        const DomKeyUse use = keys.key_down(code, key, mods, false);
        keys.key_up(code, key);
        return use;
    }
};

// Typed keys go out at once with the layout's character, whatever the layout:
// the Spanish ñ on the US semicolon's place, the French a on the US q's.
TEST_F(DomKeysTest, APressCarriesTheLayoutsCharacter) {
    EXPECT_EQ(DomKeyUse::Taken, tap("KeyA", "a"));
    EXPECT_EQ(DomKeyUse::Taken, tap("Semicolon", "\xC3\xB1"));
    EXPECT_EQ(DomKeyUse::Taken, tap("KeyQ", "a"));
    EXPECT_EQ(DomKeyUse::Taken, tap("Space", " "));
    const std::vector<Sent> expected{down_with(0x1E, 'a'), up(0x1E), down_with(0x27, 0xA4), up(0x27),
                                     down_with(0x10, 'a'), up(0x10), down_with(0x39, ' '),  up(0x39)};
    EXPECT_EQ(expected, record.sent);
    EXPECT_TRUE(keys.take_delivered());
    EXPECT_FALSE(keys.take_delivered());
}

// A dead key types nothing and lets the browser compose: the letter comes
// with the next key's press. A letter with marks that code page 437 lacks
// is typed as its letter, as in the window; any other character it lacks
// gives nothing.
TEST_F(DomKeysTest, DeadKeysAndCharactersOutsideTheCodePage) {
    EXPECT_EQ(DomKeyUse::Browser, tap("BracketLeft", "Dead"));
    EXPECT_EQ(DomKeyUse::Taken, tap("KeyA", "\xC3\xA1"));
    EXPECT_EQ(DomKeyUse::Taken, tap("KeyA", "\xC3\x81"));  // Á
    EXPECT_EQ(DomKeyUse::Taken, tap("KeyE", "\xE2\x82\xAC"));  // the euro sign
    const std::vector<Sent> expected{dead(0x1A), up(0x1A), down_with(0x1E, 0xA0), up(0x1E),
                                     down_with(0x1E, 'A'), up(0x1E), dead(0x12), up(0x12)};
    EXPECT_EQ(expected, record.sent);
}

// The keys the program uses never reach the browser; its own keys (reload,
// developer tools) and its shortcuts reach both. F11 switches full screen
// and the PC never hears it.
TEST_F(DomKeysTest, WhatTheBrowserKeeps) {
    struct Case {
        const char* code;
        const char* key;
        DomModifiers mods;
        DomKeyUse use;
        std::vector<Sent> sent;
    };
    const std::vector<Case> cases{
        {"F1", "F1", NONE, DomKeyUse::Taken, {down(0x3B), up(0x3B)}},
        {"Backspace", "Backspace", NONE, DomKeyUse::Taken, {down(0x0E), up(0x0E)}},
        {"Tab", "Tab", NONE, DomKeyUse::Taken, {down(0x0F), up(0x0F)}},
        {"ArrowLeft", "ArrowLeft", NONE, DomKeyUse::Taken, {down(0x4B, true), up(0x4B, true)}},
        {"Escape", "Escape", NONE, DomKeyUse::Taken, {down(0x01), up(0x01)}},
        {"Numpad7", "7", NONE, DomKeyUse::Taken, {down(0x47), up(0x47)}},
        {"F5", "F5", NONE, DomKeyUse::Browser, {down(0x3F), up(0x3F)}},
        {"KeyR", "r", CTRL, DomKeyUse::Browser, {down(0x13), up(0x13)}},
        {"F11", "F11", NONE, DomKeyUse::Fullscreen, {}},
        {"Enter", "Enter", {false, true, false, false}, DomKeyUse::Fullscreen, {}},
        {"LaunchMail", "LaunchMail", NONE, DomKeyUse::Browser, {}},
    };
    for (const Case& c : cases) {
        record.sent.clear();
        EXPECT_EQ(c.use, tap(c.code, c.key, c.mods)) << c.code;
        EXPECT_EQ(c.sent, record.sent) << c.code;
    }
}

// The browser's own repeats are dropped: the PC repeats a held key itself.
TEST_F(DomKeysTest, HeldKeysGoOnceAndComeUpOnce) {
    keys.key_down("KeyB", "b", NONE, false);
    EXPECT_EQ(DomKeyUse::Taken, keys.key_down("KeyB", "b", NONE, true));
    keys.key_down("ShiftLeft", "Shift", NONE, false);
    keys.release_all();  // the page lost the keyboard
    keys.key_up("KeyB", "b");
    const std::vector<Sent> expected{down_with(0x30, 'b'), down(0x2A), up(0x2A), up(0x30)};
    EXPECT_EQ(expected, record.sent);
}

// AltGr types the layout's third character; the left Ctrl that Windows
// sends with it is AltGr's, not the PC's.
TEST_F(DomKeysTest, AltGrIsNoCtrlOrAltOfThePcs) {
    keys.key_down("ControlLeft", "Control", CTRL, false);
    keys.key_down("AltRight", "AltGraph", ALT_GR_WINDOWS, false);
    keys.key_down("Digit2", "@", ALT_GR_WINDOWS, false);
    keys.key_up("Digit2", "@");
    keys.key_up("AltRight", "AltGraph");
    keys.key_up("ControlLeft", "Control");
    const std::vector<Sent> expected{down(0x1D), up(0x1D), down_with(0x03, '@'), up(0x03)};
    EXPECT_EQ(expected, record.sent);
}

// With no place (an on-screen keyboard, a composed letter): a character goes
// as text, a named key by its name; an input method's keys wait for its text.
TEST_F(DomKeysTest, KeysWithNoPlace) {
    EXPECT_EQ(DomKeyUse::Taken, tap("", "\xC3\xA9"));
    EXPECT_EQ(DomKeyUse::Taken, tap("", "Enter"));
    EXPECT_EQ(DomKeyUse::Browser, tap("", "Unidentified"));
    EXPECT_EQ(DomKeyUse::Browser, tap("KeyN", "Process"));
    keys.text("\xC2\xBFn\xE2\x82\xAC");  // ¿n and the euro sign, which code page 437 lacks
    const std::vector<Sent> expected{text(0x82), down(0x1C), up(0x1C), text(0xA8), text('n')};
    EXPECT_EQ(expected, record.sent);
}

// One table for every host: each place has one name of each kind.
TEST(KeyTable, UsagesAndCodesNameOneKeyEach) {
    for (const KeyIdentity& k : key_table()) {
        EXPECT_EQ(k.pc, key_of_usage(k.usage)->pc) << k.dom_code;
        EXPECT_EQ(k.pc, key_of_dom_code(k.dom_code)->pc) << k.dom_code;
    }
    EXPECT_FALSE(key_of_dom_code(""));
    EXPECT_FALSE(key_of_usage(0));
}

}  // namespace
}  // namespace host::keys
