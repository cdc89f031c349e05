// The program's keyboard interrupt handler, the key-release wait and the beep.
#pragma once

#include "pc/types.h"

namespace kibo {

struct DataArea;

void install_keyboard_hook(DataArea& d);
void remove_keyboard_hook(DataArea& d);
void keyboard_hook(pc::Machine& m, void* data);  // on vector 09h
void wait_key_release(DataArea& d);
void beep(DataArea& d);

}  // namespace kibo
