// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS key buffer in the BIOS data area: 16 words from 1Eh to 3Dh with
// the head pointer at 1Ah and the tail pointer at 1Ch, so it holds 15 keys.
#pragma once

#include <cstdint>

#include "pc/types.h"

namespace pc { class Machine; }

namespace pc::bios::key_buffer {

void reset(Machine& m);
bool empty(const Machine& m);
// Returns false when the buffer is full: the key is lost.
bool put(Machine& m, KeyCode key);
bool peek(const Machine& m, KeyCode& key);
bool take(Machine& m, KeyCode& key);

}  // namespace pc::bios::key_buffer
