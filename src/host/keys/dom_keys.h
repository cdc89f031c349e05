// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the browser's keyboard events into what the PC's keyboard sends. A
// KeyboardEvent carries both the key's place (`code`, looked up in the key
// table every host shares) and what the layout made of it (`key`: the
// character typed, "Dead" for a dead key, or the name of a key that types
// nothing), so a press goes out at once with its character, through the same
// code page 437 translation as the window's text. The browser's own repeats
// are dropped (the PC repeats keys itself). A key with an empty `code` (an
// on-screen keyboard, a composed letter) goes by its character or its name.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "host/keys/key_sink.h"
#include "host/keys/key_table.h"

namespace host::keys {

struct DomModifiers {
    bool ctrl = false;
    bool alt = false;
    bool alt_graph = false;  // getModifierState("AltGraph")
    bool meta = false;
};

// What the page does with the event besides: let the browser have it too
// (a shortcut of the browser's, the start of a composition), keep it from
// the browser, or switch full screen.
enum class DomKeyUse : uint8_t { Browser, Taken, Fullscreen };

class DomKeyTranslator {
public:
    explicit DomKeyTranslator(PcKeySink& sink) : sink_(sink) {}

    DomKeyUse key_down(std::string_view code, std::string_view key, DomModifiers modifiers, bool repeat);
    DomKeyUse key_up(std::string_view code, std::string_view key);
    // Text that came with no key of its own (an on-screen keyboard's input).
    void text(std::string_view utf8);
    // The page lost the keyboard (another window, a hidden tab): it will not
    // hear these keys go up, so they go up now.
    void release_all();

    // Whether anything reached the sink since the last call.
    bool take_delivered();

private:
    PcKeySink& sink_;
    std::bitset<256> down_;       // by usage: pressed and sent to the PC
    std::bitset<256> kept_back_;  // by usage: pressed without reaching the PC
    bool delivered_ = false;

    std::optional<KeyIdentity> identity(std::string_view code, std::string_view key) const;
    void press(const KeyIdentity& k, bool has_character = false, uint8_t character = 0, bool suppress = false);
    void release(const KeyIdentity& k);
};

}  // namespace host::keys
