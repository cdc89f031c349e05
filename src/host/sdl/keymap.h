// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the real keyboard as the PC's keyboard sends them: SDL's
// scancodes (positions on the keyboard, numbered as USB numbers them) looked
// up in the key table that every host shares (host/keys/key_table.h).
#pragma once

#include <SDL.h>

#include <optional>

#include "host/keys/key_table.h"

namespace host::sdl {

using PcKey = host::keys::PcKey;

std::optional<PcKey> pc_key(SDL_Scancode code);

// A key of the typewriter part that the layout may turn into a character.
bool may_give_text(SDL_Scancode code);

// A key of the numeric pad: its character comes from the PC's own NumLock and
// Shift, never from the host's.
bool is_keypad(SDL_Scancode code);

}  // namespace host::sdl
