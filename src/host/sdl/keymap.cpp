// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's scancodes are the USB usages of the keyboard page.
#include "host/sdl/keymap.h"

namespace host::sdl {
namespace {

// Looks SDL scancodes up in the shared key table, from which pc_key takes the PC's key and the
// other two functions the kind of key. identity passes the numbers on unchanged as USB usages, so
// the build stops if these samples disagree.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_ESCAPE == 0x29 && SDL_SCANCODE_KP_ENTER == 0x58 &&
              SDL_SCANCODE_RGUI == 0xE7);

std::optional<keys::KeyIdentity> identity(SDL_Scancode code) {
    // Without this check the cast would wrap: 0x10004 would become 0x04, the A key.
    if (code < 0 || code > 0xFFFF) return std::nullopt;
    return keys::key_of_usage(uint16_t(code));
}

}  // namespace

std::optional<PcKey> pc_key(SDL_Scancode code) {
    if (const auto k = identity(code)) return k->pc;
    return std::nullopt;
}

bool may_give_text(SDL_Scancode code) {
    const auto k = identity(code);
    return k && k->kind == keys::KeyKind::Typewriter;
}

bool is_keypad(SDL_Scancode code) {
    const auto k = identity(code);
    return k && k->kind == keys::KeyKind::Keypad;
}

}  // namespace host::sdl
