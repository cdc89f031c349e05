// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host's keyboard, without a display: SDL's events are made by hand
// and what reaches the PC is recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sdl/key_translator.h"
#include "host/sdl/keymap.h"
#include "support/sent_keys.h"

namespace host::sdl {
namespace {

using support::Sent;
using support::dead;
using support::down;
using support::down_with;
using support::text;
using support::up;

class KeyTranslatorTest : public ::testing::Test {
protected:
    support::RecordedKeys record;
    // Must stay below record: members are initialised in order of declaration, and this one takes
    // record in its initialiser.
    KeyTranslator keys{record};

    KeyAction key(SDL_Scancode code, bool pressed, uint16_t mod = KMOD_NONE, bool repeat = false) {
        SDL_KeyboardEvent e{};
        e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
        e.state = pressed ? SDL_PRESSED : SDL_RELEASED;
        e.repeat = repeat ? 1 : 0;
        e.keysym.scancode = code;
        e.keysym.mod = mod;
        return keys.on_key(e);
    }
    // One full keystroke: the text comes after the press and before the batch ends, which lets the
    // translator join the two into one entry.
    void tap_with_text(SDL_Scancode code, const char* utf8, uint16_t mod = KMOD_NONE) {
        key(code, true, mod);
        keys.on_text(utf8);
        keys.end_batch();
        key(code, false, mod);
        keys.end_batch();
    }
};

TEST_F(KeyTranslatorTest, APrintableKeyCarriesTheLayoutsCharacter) {
    tap_with_text(SDL_SCANCODE_A, "a");
    key(SDL_SCANCODE_LSHIFT, true, KMOD_LSHIFT);
    tap_with_text(SDL_SCANCODE_Q, "@", KMOD_LSHIFT);  // whatever the layout puts there
    key(SDL_SCANCODE_LSHIFT, false);
    tap_with_text(SDL_SCANCODE_SEMICOLON, "\xC3\xB1");  // ñ on a Spanish keyboard
    // Q is sent as scan 0x10 with '@': the scan code follows the key's place, the character
    // follows the text. The two UTF-8 bytes C3 B1 become the single code page 437 byte 0xA4.
    const std::vector<Sent> expected{down_with(0x1E, 'a'), up(0x1E),   down(0x2A),           down_with(0x10, '@'),
                                     up(0x10),             up(0x2A),   down_with(0x27, 0xA4), up(0x27)};
    EXPECT_EQ(expected, record.sent);
    EXPECT_TRUE(keys.take_delivered());
    // Reading the flag clears it, so a second call with nothing sent between gives false.
    EXPECT_FALSE(keys.take_delivered());
}

TEST_F(KeyTranslatorTest, ADeadKeyGivesNoCharacterAndTheNextKeyGetsTheAccentedOne) {
    key(SDL_SCANCODE_LEFTBRACKET, true);  // the accent key: no text yet
    // The batch ends with no text, which settles the waiting press as 0x1A with suppress set.
    keys.end_batch();
    key(SDL_SCANCODE_LEFTBRACKET, false);
    tap_with_text(SDL_SCANCODE_E, "\xC3\xA9");  // é
    const std::vector<Sent> expected{dead(0x1A), up(0x1A), down_with(0x12, 0x82), up(0x12)};
    EXPECT_EQ(expected, record.sent);
}

TEST_F(KeyTranslatorTest, ControlKeysCtrlAltAndThePadLeaveTheCharacterToThePc) {
    tap_with_text(SDL_SCANCODE_C, "c", KMOD_LCTRL);      // a text event, if any, is dropped
    tap_with_text(SDL_SCANCODE_X, "x", KMOD_LALT);
    tap_with_text(SDL_SCANCODE_KP_8, "8");               // the PC's NumLock decides
    key(SDL_SCANCODE_RETURN, true);
    key(SDL_SCANCODE_RETURN, false);
    key(SDL_SCANCODE_UP, true);
    key(SDL_SCANCODE_UP, false);
    key(SDL_SCANCODE_KP_ENTER, true);
    // The pad's 8 and the up arrow share scan 0x48, and the two Enter keys share 0x1C; only the E0
    // flag tells them apart. The last press has no release or end of batch after it and is still
    // expected, so it has to go out at once.
    const std::vector<Sent> expected{down(0x2E), up(0x2E), down(0x2D), up(0x2D), down(0x48), up(0x48),
                                     down(0x1C), up(0x1C), down(0x48, true), up(0x48, true), down(0x1C, true)};
    EXPECT_EQ(expected, record.sent);
}

// AltGr is the right Alt: what the layout types with it reaches the PC (a
// Spanish @ and #, a German @ and backslash); a right Alt that gives the
// key's own character is an Alt of a layout without AltGr, and the PC makes
// its own Alt combination.
TEST_F(KeyTranslatorTest, TextTypedWithAltGrIsTheLayoutsCharacter) {
    struct Case {
        SDL_Scancode code;
        SDL_Keycode own;
        const char* text;
        Sent sent;
    };
    const Case cases[] = {
        {SDL_SCANCODE_2, SDLK_2, "@", down_with(0x03, '@')},
        {SDL_SCANCODE_3, SDLK_3, "#", down_with(0x04, '#')},
        {SDL_SCANCODE_Q, SDLK_q, "@", down_with(0x10, '@')},
        {SDL_SCANCODE_MINUS, 0xDF, "\\", down_with(0x0C, '\\')},  // the German sharp s key
        {SDL_SCANCODE_E, SDLK_e, "\xE2\x82\xAC", dead(0x12)},         // the euro: not in code page 437
        {SDL_SCANCODE_X, SDLK_x, "x", down(0x2D)},
        {SDL_SCANCODE_X, SDLK_x, "X", down(0x2D)},
    };
    for (const Case& c : cases) {
        record.sent.clear();
        key(SDL_SCANCODE_RALT, true, KMOD_RALT);
        SDL_KeyboardEvent e{};
        e.type = SDL_KEYDOWN;
        e.state = SDL_PRESSED;
        e.keysym.scancode = c.code;
        e.keysym.sym = c.own;
        e.keysym.mod = KMOD_RALT;
        keys.on_key(e);
        keys.on_text(c.text);
        keys.end_batch();
        key(c.code, false, KMOD_RALT);
        key(SDL_SCANCODE_RALT, false);
        const std::vector<Sent> expected{down(0x38, true), c.sent, up(c.sent.scan), up(0x38, true)};
        EXPECT_EQ(expected, record.sent) << c.text;
    }
}

TEST_F(KeyTranslatorTest, SdlsOwnRepeatsAreIgnored) {
    key(SDL_SCANCODE_B, true);
    keys.on_text("b");
    // Text that follows a repeat must be dropped with it; otherwise it could pass for text without
    // a key and arrive as an extra 'b'.
    key(SDL_SCANCODE_B, true, KMOD_NONE, true);
    keys.on_text("b");
    key(SDL_SCANCODE_B, true, KMOD_NONE, true);
    keys.on_text("b");
    key(SDL_SCANCODE_B, false);
    const std::vector<Sent> expected{down_with(0x30, 'b'), up(0x30)};
    EXPECT_EQ(expected, record.sent);
}

TEST_F(KeyTranslatorTest, TextWithoutAKeyIsSentAsCharacters) {
    keys.on_text("h\xC3\xA9\xE2\x82\xAC!");  // an input method: h é € !  (€ is not in code page 437)
    const std::vector<Sent> expected{text('h'), text(0x82), text('!')};
    EXPECT_EQ(expected, record.sent);
}

// Á on a key of its own, or from the dead key: code page 437 has no Á, and
// the child gets the A it meant.
TEST_F(KeyTranslatorTest, ACapitalWithAnAccentThatCodePage437LacksGivesItsLetter) {
    tap_with_text(SDL_SCANCODE_A, "\xC3\x81", KMOD_LSHIFT);
    keys.on_text("\xC3\x9A");  // Ú from an input method
    const std::vector<Sent> expected{down_with(0x1E, 'A'), up(0x1E), text('U')};
    EXPECT_EQ(expected, record.sent);
}

TEST_F(KeyTranslatorTest, AKeyWhoseTextCodePage437LacksGivesNothing) {
    tap_with_text(SDL_SCANCODE_E, "\xE2\x82\xAC");
    const std::vector<Sent> expected{dead(0x12), up(0x12)};
    EXPECT_EQ(expected, record.sent);
}

TEST_F(KeyTranslatorTest, FullScreenKeysAreTheHostsAndNeverReachThePc) {
    EXPECT_EQ(KeyAction::TOGGLE_FULLSCREEN, key(SDL_SCANCODE_F11, true));
    EXPECT_EQ(KeyAction::NONE, key(SDL_SCANCODE_F11, false));
    key(SDL_SCANCODE_LALT, true, KMOD_LALT);
    EXPECT_EQ(KeyAction::TOGGLE_FULLSCREEN, key(SDL_SCANCODE_RETURN, true, KMOD_LALT));
    // This release is swallowed too, or the PC would get a 0x1C release for a press it never saw.
    key(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    key(SDL_SCANCODE_LALT, false);
    key(SDL_SCANCODE_F12, true);
    const std::vector<Sent> expected{down(0x38), up(0x38), down(0x58)};
    EXPECT_EQ(expected, record.sent);
}

TEST(KeymapTest, ScancodesGiveSetOneCodesWithE0ForTheEnhancedKeys) {
    struct Case {
        SDL_Scancode code;
        PcKey key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, {0x01, false}}, {SDL_SCANCODE_A, {0x1E, false}},     {SDL_SCANCODE_M, {0x32, false}},
        {SDL_SCANCODE_0, {0x0B, false}},      {SDL_SCANCODE_SPACE, {0x39, false}}, {SDL_SCANCODE_F1, {0x3B, false}},
        {SDL_SCANCODE_F10, {0x44, false}},    {SDL_SCANCODE_F11, {0x57, false}},   {SDL_SCANCODE_KP_0, {0x52, false}},
        {SDL_SCANCODE_KP_PERIOD, {0x53, false}}, {SDL_SCANCODE_KP_7, {0x47, false}},
        {SDL_SCANCODE_NUMLOCKCLEAR, {0x45, false}}, {SDL_SCANCODE_INSERT, {0x52, true}},
        {SDL_SCANCODE_DELETE, {0x53, true}},  {SDL_SCANCODE_HOME, {0x47, true}},   {SDL_SCANCODE_END, {0x4F, true}},
        {SDL_SCANCODE_PAGEUP, {0x49, true}},  {SDL_SCANCODE_PAGEDOWN, {0x51, true}}, {SDL_SCANCODE_LEFT, {0x4B, true}},
        {SDL_SCANCODE_RIGHT, {0x4D, true}},   {SDL_SCANCODE_DOWN, {0x50, true}},   {SDL_SCANCODE_KP_ENTER, {0x1C, true}},
        {SDL_SCANCODE_KP_DIVIDE, {0x35, true}}, {SDL_SCANCODE_RCTRL, {0x1D, true}}, {SDL_SCANCODE_RALT, {0x38, true}},
    };
    for (const Case& c : cases) {
        const auto k = pc_key(c.code);
        // Stops the test on a missing key, since the next line reads the optional, which must not
        // be empty.
        ASSERT_TRUE(k.has_value()) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(c.key, *k) << SDL_GetScancodeName(c.code);
    }
    EXPECT_FALSE(pc_key(SDL_SCANCODE_AUDIOPLAY).has_value());
}

}  // namespace
}  // namespace host::sdl
