// The keyboard hook's and the speaker's share of the data area.
#pragma once

#include <cstdint>

#include "pc/types.h"

namespace kibo {

struct KeyboardHookState {
    uint8_t key_released = 1;
    pc::InterruptHandler saved_vector;  // the handler before install_keyboard_hook
    bool installed = false;
};

struct SpeakerState {
    uint8_t kept_control = 0;  // port 61h as start_tone found it; stop_tone writes it back
    bool tone_on = false;      // between start_tone and stop_tone
};

}  // namespace kibo
