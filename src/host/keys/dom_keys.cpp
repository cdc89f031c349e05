// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardEvent to PC key presses and releases.
#include "host/keys/dom_keys.h"

#include "host/utf8.h"
#include "pc/code_page_437.h"

namespace host::keys {
namespace {

// The one character `key` holds, if it is one (a named key is a word).
std::optional<uint32_t> single_character(std::string_view key) {
    std::string_view rest = key;
    const auto cp = host::take_utf8(rest);
    if (!cp || !rest.empty()) return std::nullopt;
    return cp;
}

bool is(const KeyIdentity& k, std::string_view code) { return k.dom_code == code; }

// Keys of the browser's that the program has no use for: reload, the
// developer tools.
bool browser_key(const KeyIdentity& k) { return is(k, "F5") || is(k, "F12"); }

}  // namespace

// By the key's place; a key with no place by its name, which for the keys
// that type nothing is the name of their place too ("Enter", "ArrowLeft").
std::optional<KeyIdentity> DomKeyTranslator::identity(std::string_view code, std::string_view key) const {
    if (!code.empty()) return key_of_dom_code(code);
    const auto named = key_of_dom_code(key);
    if (named && named->kind == KeyKind::Control) return named;
    return std::nullopt;
}

void DomKeyTranslator::press(const KeyIdentity& k, bool has_character, uint8_t character, bool suppress) {
    down_[k.usage] = true;
    sink_.key(k.pc, true, has_character, character, suppress);
    delivered_ = true;
}

void DomKeyTranslator::release(const KeyIdentity& k) {
    down_[k.usage] = false;
    sink_.key(k.pc, false, false, 0, false);
    delivered_ = true;
}

DomKeyUse DomKeyTranslator::key_down(std::string_view code, std::string_view key, DomModifiers mods, bool repeat) {
    const auto k = identity(code, key);
    if (!k) {
        // No key of the PC's: a character all the same (a composed letter,
        // an on-screen keyboard's key), else nothing of ours.
        const auto cp = single_character(key);
        if (!cp || repeat) return cp ? DomKeyUse::Taken : DomKeyUse::Browser;
        if (const uint8_t c = pc::typed_to_cp437(*cp); c != 0) {
            sink_.character(c);
            delivered_ = true;
        }
        return DomKeyUse::Taken;
    }
    const bool enter = is(*k, "Enter") || is(*k, "NumpadEnter");
    if (is(*k, "F11") || (enter && mods.alt && !mods.alt_graph)) {
        kept_back_[k->usage] = true;
        return DomKeyUse::Fullscreen;
    }
    if (repeat || down_[k->usage] || kept_back_[k->usage]) return browser_key(*k) ? DomKeyUse::Browser : DomKeyUse::Taken;
    if (is(*k, "AltRight") && key == "AltGraph") {
        // The layout's AltGr is no Alt of the PC's; where the system sends a
        // left Ctrl along with it, that Ctrl is AltGr's too.
        if (const auto ctrl = key_of_dom_code("ControlLeft"); ctrl && down_[ctrl->usage]) {
            release(*ctrl);
            kept_back_[ctrl->usage] = true;
        }
        kept_back_[k->usage] = true;
        return DomKeyUse::Taken;
    }
    const bool shortcut = (mods.ctrl || mods.alt || mods.meta) && !mods.alt_graph;
    if (k->kind == KeyKind::Typewriter && !shortcut) {
        if (key == "Dead") {
            // A dead key types nothing itself; the browser composes the letter
            // that follows, which then comes as that key's character.
            press(*k, false, 0, true);
            return DomKeyUse::Browser;
        }
        const auto cp = single_character(key);
        if (!cp) {
            // An input method is at work ("Process", "Unidentified"): its
            // text comes as input, with no key.
            kept_back_[k->usage] = true;
            return DomKeyUse::Browser;
        }
        const uint8_t c = pc::typed_to_cp437(*cp);
        press(*k, c != 0, c, c == 0);
        return DomKeyUse::Taken;
    }
    press(*k);
    if (browser_key(*k) || (shortcut && k->kind == KeyKind::Typewriter)) return DomKeyUse::Browser;
    return DomKeyUse::Taken;
}

DomKeyUse DomKeyTranslator::key_up(std::string_view code, std::string_view key) {
    const auto k = identity(code, key);
    if (!k) return single_character(key) ? DomKeyUse::Taken : DomKeyUse::Browser;
    if (kept_back_[k->usage]) {
        kept_back_[k->usage] = false;
        return DomKeyUse::Taken;
    }
    if (down_[k->usage]) release(*k);
    return browser_key(*k) ? DomKeyUse::Browser : DomKeyUse::Taken;
}

void DomKeyTranslator::text(std::string_view utf8) {
    while (!utf8.empty()) {
        const auto cp = host::take_utf8(utf8);
        if (!cp) return;  // the rest of a malformed text
        if (const uint8_t c = pc::typed_to_cp437(*cp); c != 0) {
            sink_.character(c);
            delivered_ = true;
        }
    }
}

void DomKeyTranslator::release_all() {
    for (const KeyIdentity& k : key_table())
        if (down_[k.usage]) release(k);
    kept_back_.reset();
}

bool DomKeyTranslator::take_delivered() {
    const bool d = delivered_;
    delivered_ = false;
    return d;
}

}  // namespace host::keys
