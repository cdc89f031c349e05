// The keys of the real keyboard as the PC's keyboard sends them: SDL's
// scancodes (positions on the keyboard) to set 1 scan codes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace host::sdl {

struct PcKey {
    uint8_t scan = 0;
    bool extended = false;  // sent after E0h: the separate cursor keys, KP Enter, KP /, right Ctrl and Alt
    friend bool operator==(const PcKey&, const PcKey&) = default;
};

std::optional<PcKey> pc_key(SDL_Scancode code);

// A key of the typewriter part that the layout may turn into a character.
bool may_give_text(SDL_Scancode code);

// A key of the numeric pad: its character comes from the PC's own NumLock and
// Shift, never from the host's.
bool is_keypad(SDL_Scancode code);

}  // namespace host::sdl
