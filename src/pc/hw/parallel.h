// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel port and what plugs into it.
#pragma once

#include <cstdint>

#include "pc/host.h"

namespace pc {

// A device on the printer port. Status uses the BIOS status bits
// (pc/bios/printer.h). The platform tells the device what a real printer
// would see of the PC: the bytes, the passing of time while the program waits,
// and the end of the program.
class ParallelDevice {
public:
    virtual ~ParallelDevice() = default;
    virtual uint8_t status() = 0;
    // Takes one byte; returns the status after it.
    virtual uint8_t write(uint8_t byte) = 0;
    // The program is at a waiting point (`reason`), at `now_us` on the host's
    // clock (real or virtual). KeyRead means it waits for a person with no
    // key waiting: a printer may take that as the end of a job.
    virtual void waiting(uint64_t now_us, WaitReason reason) {
        (void)now_us;
        (void)reason;
    }
    // The program ends, whichever way (QUIT, the window closed, a signal, the
    // end of a headless script). Called once, before the process exits; the
    // device finishes what it holds before it returns.
    virtual void program_ends() {}
};

}  // namespace pc
