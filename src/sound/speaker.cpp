// SPDX-License-Identifier: GPL-3.0-or-later
// Tones on the speaker: channel 2 of the timer in square-wave mode, gated
// onto the speaker through port 61h.
#include "sound/speaker.h"

#include "pc/hw/cpu.h"
#include "pc/hw/ports.h"
#include "state/data_area.h"

namespace kibo {
namespace {

constexpr uint16_t BEEP_DIVISOR = 1331;
constexpr uint32_t BEEP_LOOP_TURNS = 65536;

}  // namespace

void start_tone(DataArea& d, uint16_t divisor) {
    pc::ports::out(d.m, pc::ports::TIMER_COMMAND, pc::ports::TIMER_2_SQUARE_WAVE);
    pc::ports::out(d.m, pc::ports::TIMER_CHANNEL_2, uint8_t(divisor & 0xFF));
    pc::ports::out(d.m, pc::ports::TIMER_CHANNEL_2, uint8_t(divisor >> 8));
    d.speaker.kept_control = pc::ports::in(d.m, pc::ports::SYSTEM_CONTROL);
    pc::ports::out(d.m, pc::ports::SYSTEM_CONTROL, uint8_t(d.speaker.kept_control | pc::ports::SPEAKER_GATE));
    d.speaker.tone_on = true;
}

void stop_tone(DataArea& d) {
    pc::ports::out(d.m, pc::ports::SYSTEM_CONTROL, d.speaker.kept_control);
    d.speaker.tone_on = false;
}

void beep(DataArea& d) {
    start_tone(d, BEEP_DIVISOR);
    pc::cpu::count_loop(d.m, BEEP_LOOP_TURNS);
    stop_tone(d);
}

}  // namespace kibo
