// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard hook's share of the data area: the key-release flag that the
// hook keeps, and the handler it replaced on vector 09h.
#pragma once

#include <cstdint>

#include "pc/types.h"

namespace kibo {

struct KeyboardHookState {
    uint8_t key_released = 1;
    pc::InterruptHandler saved_vector;  // the handler before install_keyboard_hook
    bool installed = false;
};

}  // namespace kibo
