// The parallel port and what plugs into it.
#pragma once

#include <cstdint>

namespace pc {

// A device on the printer port. Status uses the BIOS status bits
// (pc/bios/printer.h).
class ParallelDevice {
public:
    virtual ~ParallelDevice() = default;
    virtual uint8_t status() = 0;
    // Takes one byte; returns the status after it.
    virtual uint8_t write(uint8_t byte) = 0;
};

}  // namespace pc
