// SPDX-License-Identifier: GPL-3.0-or-later
// The program's keyboard interrupt handler, the key-release wait, and the
// wait for any one key.
#pragma once

#include "pc/types.h"

namespace kibo {

struct DataArea;

void install_keyboard_hook(DataArea& d);
void remove_keyboard_hook(DataArea& d);
void keyboard_hook(pc::Machine& m, void* data);  // on vector 09h
void wait_key_release(DataArea& d);
// The key that closes a message: the last key is let go first, then one key
// is read and returned (most callers throw it away).
pc::KeyCode wait_any_key(DataArea& d);

}  // namespace kibo
