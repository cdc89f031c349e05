// A device on the printer port that records what the platform tells it: the
// bytes it takes, each wait of the program and the program's end. The end is
// also a line on standard error ("program ends"), for the tests that watch a
// process end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "pc/bios/printer.h"
#include "pc/hw/parallel.h"

namespace support {

class RecordingDevice : public pc::ParallelDevice {
public:
    struct Waiting {
        uint64_t now_us;
        pc::WaitReason reason;
    };
    std::vector<uint8_t> bytes;
    std::vector<Waiting> waits;
    int ends = 0;

    uint8_t status() override { return pc::bios::PRINTER_NOT_BUSY | pc::bios::PRINTER_SELECTED; }
    uint8_t write(uint8_t byte) override {
        bytes.push_back(byte);
        return status();
    }
    void waiting(uint64_t now_us, pc::WaitReason reason) override {
        waits.push_back({now_us, reason});
    }
    void program_ends() override {
        ++ends;
        std::fprintf(stderr, "program ends\n");
        std::fflush(stderr);
    }
};

}  // namespace support
