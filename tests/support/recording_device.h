// SPDX-License-Identifier: GPL-3.0-or-later
// A device on the printer port that records what the platform tells it: the
// bytes it takes, each wait of the program and the program's end. The end is
// also a line on standard error ("program ends"), for the tests that watch a
// process end. It can run out of paper after a number of bytes, and let a
// test look at the machine as each byte arrives.
#pragma once

#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <functional>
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
    // Once it has taken this many bytes the paper is out; it is still never
    // busy, so the BIOS goes on handing it what it is given.
    size_t paper_bytes = SIZE_MAX;
    // Runs as each byte arrives, before it is recorded.
    std::function<void(uint8_t)> on_byte;

    uint8_t status() override {
        if (bytes.size() >= paper_bytes) return pc::bios::PRINTER_NOT_BUSY | pc::bios::PRINTER_OUT_OF_PAPER;
        return pc::bios::PRINTER_NOT_BUSY | pc::bios::PRINTER_SELECTED;
    }
    uint8_t write(uint8_t byte) override {
        if (on_byte) on_byte(byte);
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
