// SPDX-License-Identifier: GPL-3.0-or-later
// Translated keys to the machine's keyboard.
#include "host/keys/key_sink.h"

#include "pc/keyboard_input.h"

namespace host::keys {

void MachineKeys::key(PcKey key, bool pressed, bool has_character, uint8_t character, bool suppress) {
    if (machine) pc::keyboard::host_key(*machine, key.scan, pressed, key.extended, has_character, character, suppress);
}

void MachineKeys::character(uint8_t character) {
    if (machine) pc::keyboard::host_character(*machine, character);
}

}  // namespace host::keys
