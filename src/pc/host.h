// SPDX-License-Identifier: GPL-3.0-or-later
// The one interface between the PC platform and the outside world. A host
// supplies time, input, a place to show the screen and a speaker. The platform
// calls it only at the points where a PC program would be waiting.
#pragma once

#include <cstdint>

namespace pc {

class Machine;

enum class WaitReason : uint8_t {
    KeyRead,   // read_key found the key buffer empty
    KeyTest,   // key_waiting found the key buffer empty
    TickRead,  // read_ticks found the same tick as last time
    Delay,     // the program is counting a busy loop (paced time)
};

class Host {
public:
    virtual ~Host() = default;

    // Microseconds on the host's clock (real or virtual), never going back.
    virtual uint64_t now_us() = 0;

    // Hand pending input to the machine (pc::keyboard::host_* calls), show the
    // screen if it changed (pc::display_snapshot), and wait until `deadline_us`
    // on the host clock or until some input has been delivered, whichever comes
    // first. The deadline is also the machine's own next event (the repeat of
    // a key held down): until then nothing changes but what the host brings.
    // A host with a virtual clock moves its clock instead of sleeping. A close
    // request of the window is delivered with pc::request_close. A host that
    // cannot go on (a script that cannot be carried out) ends the run with
    // pc::end_program.
    virtual void wait(Machine& m, WaitReason reason, uint64_t deadline_us) = 0;

    // The speaker's square wave changed: `hz` is 0 when it is silent.
    virtual void speaker(Machine& m, double hz) = 0;

    // The program has ended (pc::finish_program), however it ended: last
    // chance to show the screen and release resources. The run returns right
    // after. A host that cannot finish what it was asked to (a last look of a
    // script) may end the run with another code (pc::end_program).
    virtual void shutdown(Machine& m, int exit_code) = 0;
};

}  // namespace pc
