// SPDX-License-Identifier: GPL-3.0-or-later
// Key events to PC key presses and releases.
#include "host/sdl/key_translator.h"

#include <vector>

#include "host/utf8.h"
#include "pc/code_page_437.h"

namespace host::sdl {
namespace {

// The characters of a text event as the PC gets them typed (0 for one it
// cannot have, and for the rest of a malformed text).
std::vector<uint8_t> cp437_of(std::string_view s) {
    std::vector<uint8_t> codes;
    while (!s.empty()) {
        const auto cp = host::take_utf8(s);
        if (!cp) {
            codes.push_back(0);
            break;
        }
        codes.push_back(pc::typed_to_cp437(*cp));
    }
    return codes;
}

// With Ctrl or the left Alt held a key is one of the PC's control or Alt
// combinations, whatever text the window system makes of it. The right Alt
// is AltGr on the layouts that have one: what it types is the layout's.
constexpr uint16_t CTRL_OR_LEFT_ALT = KMOD_CTRL | KMOD_LALT;

// Whether `utf8` begins with the key's own character (SDL's keycode of a
// printable key is the character it types unshifted): the right Alt then
// acts as an Alt of a layout without AltGr.
bool is_own_character(std::string_view utf8, SDL_Keycode own) {
    const auto cp = host::take_utf8(utf8);
    if (!cp) return false;
    const uint32_t lower = *cp >= 'A' && *cp <= 'Z' ? *cp - 'A' + 'a' : *cp;
    return lower == uint32_t(own);
}

}  // namespace

void KeyTranslator::send_key(PcKey k, bool pressed, bool has_character, uint8_t character, bool suppress) {
    sink_.key(k, pressed, has_character, character, suppress);
    delivered_ = true;
}

void KeyTranslator::flush_pending() {
    if (!pending_) return;
    pending_ = false;
    send_key(pending_key_, true, false, 0, true);
}

KeyAction KeyTranslator::on_key(const SDL_KeyboardEvent& event) {
    // A press still held back must go out first, or the sink would get this key, perhaps that
    // key's own release, ahead of it.
    flush_pending();
    owner_ = TextOwner::NONE;
    const SDL_Scancode code = event.keysym.scancode;
    if (event.type == SDL_KEYDOWN) return on_press(event);
    if (code < 0 || code >= SDL_NUM_SCANCODES) return KeyAction::NONE;
    // The release is matched by this mark, not by modifiers: letting go of Alt before Enter still
    // keeps Enter's release from the PC.
    if (kept_back_[size_t(code)]) {
        kept_back_[size_t(code)] = false;
        return KeyAction::NONE;
    }
    if (const auto k = pc_key(code)) send_key(*k, false);
    return KeyAction::NONE;
}

KeyAction KeyTranslator::on_press(const SDL_KeyboardEvent& event) {
    const SDL_Scancode code = event.keysym.scancode;
    const uint16_t mod = event.keysym.mod;
    if (event.repeat) {
        owner_ = TextOwner::SWALLOW;  // the repeat's text repeats too
        return KeyAction::NONE;
    }
    if (code < 0 || code >= SDL_NUM_SCANCODES) return KeyAction::NONE;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    if (code == SDL_SCANCODE_F11 || (enter && (mod & KMOD_ALT))) {
        kept_back_[size_t(code)] = true;
        owner_ = TextOwner::SWALLOW;
        return KeyAction::TOGGLE_FULLSCREEN;
    }
    const auto k = pc_key(code);
    if (!k) {
        kept_back_[size_t(code)] = true;  // unknown to the PC; its text, if any, still counts
        return KeyAction::NONE;
    }
    if (may_give_text(code) && !(mod & CTRL_OR_LEFT_ALT)) {
        pending_ = true;
        pending_code_ = code;
        pending_key_ = *k;
        pending_right_alt_own_ = (mod & KMOD_RALT) ? event.keysym.sym : SDLK_UNKNOWN;
        owner_ = TextOwner::PENDING;
        return KeyAction::NONE;
    }
    send_key(*k, true);
    if (may_give_text(code) || is_keypad(code)) owner_ = TextOwner::SWALLOW;
    return KeyAction::NONE;
}

void KeyTranslator::on_text(std::string_view utf8) {
    const std::vector<uint8_t> codes = cp437_of(utf8);
    const TextOwner owner = owner_;
    owner_ = TextOwner::NONE;
    if (owner == TextOwner::SWALLOW || codes.empty()) return;
    size_t first = 0;
    if (owner == TextOwner::PENDING && pending_) {
        pending_ = false;
        const uint8_t c = codes[0];
        if (pending_right_alt_own_ != SDLK_UNKNOWN && is_own_character(utf8, pending_right_alt_own_))
            send_key(pending_key_, true);  // an Alt combination: the PC makes its own
        else
            send_key(pending_key_, true, c != 0, c, c == 0);
        first = 1;
    }
    for (size_t i = first; i < codes.size(); ++i) {
        if (codes[i] == 0) continue;
        sink_.character(codes[i]);
        delivered_ = true;
    }
}

void KeyTranslator::end_batch() {
    // Text arriving after this finds no owner and is sent as characters without a key.
    flush_pending();
    owner_ = TextOwner::NONE;
}

bool KeyTranslator::take_delivered() {
    const bool d = delivered_;
    delivered_ = false;
    return d;
}

}  // namespace host::sdl
