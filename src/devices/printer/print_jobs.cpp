// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a job: the program waiting for a person, or a quiet printer.
#include "devices/printer/print_jobs.h"

#include <utility>

namespace devices::printer {

bool JobCollector::take(uint8_t byte) {
    bytes_.push_back(byte);
    bytes_since_wait_ = true;
    return bytes_.size() >= limit_bytes_;
}

bool JobCollector::waiting(uint64_t now_us, pc::WaitReason reason) {
    if (bytes_.empty()) return false;
    if (bytes_since_wait_) {  // the bytes came just before this wait
        last_byte_us_ = now_us;
        bytes_since_wait_ = false;
    }
    return reason == pc::WaitReason::KeyRead || now_us - last_byte_us_ >= QUIET_END_OF_JOB_US;
}

std::vector<uint8_t> JobCollector::take_job() {
    bytes_since_wait_ = false;
    std::vector<uint8_t> job = std::move(bytes_);
    bytes_.clear();
    return job;
}

}  // namespace devices::printer
