// SPDX-License-Identifier: GPL-3.0-or-later
// Where a host's key translation sends the keys: a PC key going down or up
// (with the layout's character for a press), or a character with no key of
// its own. The window and the page translate their own events; both hand
// the result to the machine's keyboard through MachineKeys.
#pragma once

#include <cstdint>

#include "host/keys/key_table.h"

namespace pc { class Machine; }

namespace host::keys {

// Where translated keys go (the machine's keyboard, or a test's record).
class PcKeySink {
public:
    virtual ~PcKeySink() = default;
    virtual void key(PcKey key, bool pressed, bool has_character, uint8_t character, bool suppress) = 0;
    virtual void character(uint8_t character) = 0;
};

// The keys to the keyboard of the machine the host waits for; nowhere while
// there is none.
class MachineKeys final : public PcKeySink {
public:
    pc::Machine* machine = nullptr;
    void key(PcKey key, bool pressed, bool has_character, uint8_t character, bool suppress) override;
    void character(uint8_t character) override;
};

}  // namespace host::keys
