// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker as the program plays it: a tone of timer channel 2, and the
// beep with which title entry refuses a key.
#pragma once

#include <cstdint>

namespace kibo {

struct DataArea;

// Programs channel 2 for the tone (the timer's input clock divided by
// `divisor`) and opens the speaker gate; port 61h as it was is kept.
void start_tone(DataArea& d, uint16_t divisor);
// Writes the kept port 61h back: the tone stops. d.speaker.tone_on says
// whether a tone is sounding, for a way out that must not leave it on.
void stop_tone(DataArea& d);

// About 896 Hz for a busy loop of 65,536 turns (a quarter of a second on the
// 4.77 MHz PC, less on faster ones).
void beep(DataArea& d);

}  // namespace kibo
