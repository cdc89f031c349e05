// SPDX-License-Identifier: GPL-3.0-or-later
// Turns SDL's keyboard events into what the PC's keyboard sends: a press or
// release of a scan code, with the character the host's layout gave for the
// press. A key that may give text is held back until its text arrives in the
// same batch of events, so every layout, dead key and AltGr (the right Alt)
// character works; SDL's own key repeat is ignored (the PC repeats keys
// itself).
#pragma once

#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <string_view>

#include "host/keys/key_sink.h"
#include "host/sdl/keymap.h"

namespace host::sdl {

enum class KeyAction : uint8_t { NONE, TOGGLE_FULLSCREEN };

class KeyTranslator {
public:
    explicit KeyTranslator(keys::PcKeySink& sink) : sink_(sink) {}

    KeyAction on_key(const SDL_KeyboardEvent& event);
    void on_text(std::string_view utf8);
    // No more events for now: a key still held back gave no text (a dead key).
    void end_batch();

    // Whether anything reached the sink since the last call.
    bool take_delivered();

private:
    enum class TextOwner : uint8_t { NONE, PENDING, SWALLOW };
    keys::PcKeySink& sink_;
    bool pending_ = false;
    SDL_Scancode pending_code_ = SDL_SCANCODE_UNKNOWN;
    PcKey pending_key_;
    SDL_Keycode pending_right_alt_own_ = SDLK_UNKNOWN;  // the key's own character, pressed with the right Alt
    TextOwner owner_ = TextOwner::NONE;
    std::bitset<SDL_NUM_SCANCODES> kept_back_;  // pressed without reaching the PC: their release is not sent
    bool delivered_ = false;

    void flush_pending();
    void send_key(PcKey k, bool pressed, bool has_character = false, uint8_t character = 0, bool suppress = false);
    KeyAction on_press(const SDL_KeyboardEvent& event);
};

}  // namespace host::sdl
