// SPDX-License-Identifier: GPL-3.0-or-later
// A printer that is a host file: every byte the program prints is appended
// to it, so that tests and tools can read the exact stream. The file may be
// a FIFO or a device (a real printer's port) as well as a regular file, and
// the program must never hang on one that takes nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "devices/report_line.h"
#include "pc/hw/parallel.h"

namespace devices {

// How long a write may wait for a FIFO or a device that takes nothing at
// all before the printer gives up on the job and goes off line.
constexpr int RAW_STALL_LIMIT_MS = 2000;
// Bytes gathered before they are handed over in one write.
constexpr size_t RAW_FLUSH_BYTES = 4096;

// On line and never busy until the file cannot be opened or a write fails.
// The file is opened without waiting (created if need be, appended to, never
// emptied) when printing starts: at the program's first status check or
// byte; a FIFO that nothing reads is a printer that is not on line. The
// bytes are gathered and handed over in writes of RAW_FLUSH_BYTES, the first
// byte after each wait of the program at once (so that a file that takes
// nothing is found as the job starts), and the rest at the program's next
// wait or end, so that whoever reads a FIFO or a device sees a job as soon as
// it is sent.
//
// A fault (a file that cannot be opened, a failed write) is reported once a
// print, naming the file and the cause, and the printer reports an I/O error
// and takes nothing more until the program has been told and waits for a
// key; the next print opens the file again.
class RawPrinter : public pc::ParallelDevice {
public:
    explicit RawPrinter(std::string path, ReportLine report = {}, int stall_limit_ms = RAW_STALL_LIMIT_MS);
    ~RawPrinter() override;
    RawPrinter(const RawPrinter&) = delete;
    RawPrinter& operator=(const RawPrinter&) = delete;

    uint8_t status() override;
    uint8_t write(uint8_t byte) override;
    void waiting(uint64_t now_us, pc::WaitReason reason) override;
    void program_ends() override;

private:
    bool opened();
    void flush();
    bool wait_until_writable(int& waited_ms);
    void fail(const std::string& line);
    void close_file();

    std::string path_;
    ReportLine report_;
    int stall_limit_ms_;
    int fd_ = -1;
    std::vector<uint8_t> pending_;
    bool job_started_ = false;  // a byte has come since the last wait
    bool failed_ = false;
    bool failure_told_ = false;  // the program has read the I/O error since the fault
};

}  // namespace devices
