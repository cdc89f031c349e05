// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's share of the data area: port 61h as the tone found it, and
// whether a tone sounds.
#pragma once

#include <cstdint>

namespace kibo {

struct SpeakerState {
    uint8_t kept_control = 0;  // port 61h as start_tone found it; stop_tone writes it back
    bool tone_on = false;      // between start_tone and stop_tone
};

}  // namespace kibo
