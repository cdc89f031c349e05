// SPDX-License-Identifier: GPL-3.0-or-later
// Where one print job ends and the next begins. The printer takes the
// program's bytes as fast as they come; a job has ended when the program
// next waits for a key, when nothing has come for 5 seconds of the host's
// clock, or when the program ends. Both printers (the PDF one and the web
// page's sheet pictures) cut their jobs here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/host.h"

namespace devices::printer {

// How long the printer waits for more of a job, on the host's clock.
constexpr uint64_t QUIET_END_OF_JOB_US = 5'000'000;
// A job that grows past this without an end (the program's largest is under
// 2 MB) is drawn and the stream goes on in the next, so that a program that
// never stops printing cannot fill the memory.
constexpr size_t JOB_LIMIT_BYTES = 16u << 20;

class JobCollector {
public:
    explicit JobCollector(size_t limit_bytes = JOB_LIMIT_BYTES) : limit_bytes_(limit_bytes) {}

    // Takes a byte of the job; true when the job has reached the limit and
    // ends with it.
    bool take(uint8_t byte);
    // The program waits (`reason`) at `now_us`: true when the job held so
    // far has ended.
    bool waiting(uint64_t now_us, pc::WaitReason reason);
    bool empty() const { return bytes_.empty(); }
    // The job's bytes; the collector starts the next job empty.
    std::vector<uint8_t> take_job();

private:
    size_t limit_bytes_;
    std::vector<uint8_t> bytes_;
    bool bytes_since_wait_ = false;
    uint64_t last_byte_us_ = 0;
};

}  // namespace devices::printer
