// SPDX-License-Identifier: GPL-3.0-or-later
// The raw file printer. The file is opened with O_NONBLOCK and kept so: a
// FIFO with no reader fails to open instead of waiting for one, and a write
// to a FIFO or device that is full returns at once, to be waited for with a
// limit, so that the program's thread (which also takes the window's close
// and the stop signals) is never held for longer than that.
#include "devices/raw_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "pc/bios/printer.h"

namespace devices {
namespace {

constexpr uint8_t READY = pc::bios::PRINTER_NOT_BUSY | pc::bios::PRINTER_SELECTED;
constexpr uint8_t FAILED = pc::bios::PRINTER_IO_ERROR;

// The cause of a failed open or write, in the words of what the file is.
std::string cause(int error_number, const std::string& path) {
    struct stat info {};
    const bool fifo = ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    if (fifo && error_number == ENXIO) return "it is a FIFO that nothing reads";
    if (error_number == EPIPE) return "nothing reads it any more";
    return std::strerror(error_number);
}

}  // namespace

RawPrinter::RawPrinter(std::string path, ReportLine report, int stall_limit_ms)
    : path_(std::move(path)), report_(std::move(report)), stall_limit_ms_(stall_limit_ms) {
    pending_.reserve(RAW_FLUSH_BYTES);
}

RawPrinter::~RawPrinter() {
    flush();
    close_file();
}

bool RawPrinter::opened() {
    if (fd_ >= 0) return true;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd_ >= 0) return true;
    fail("cannot open " + path_ + ": " + cause(errno, path_));
    return false;
}

uint8_t RawPrinter::status() {
    if (!failed_ && opened()) return READY;
    failure_told_ = true;
    return FAILED;
}

uint8_t RawPrinter::write(uint8_t byte) {
    if (const uint8_t now = status(); now != READY) return now;
    pending_.push_back(byte);
    if (!job_started_ || pending_.size() >= RAW_FLUSH_BYTES) flush();
    job_started_ = true;
    if (!failed_) return READY;
    failure_told_ = true;
    return FAILED;
}

// A wait for a key is where one print ends and the next may begin: a fault
// the program has been told of is left behind, and said again if it stands.
void RawPrinter::waiting(uint64_t, pc::WaitReason reason) {
    flush();
    job_started_ = false;
    if (reason != pc::WaitReason::KeyRead || !failure_told_) return;
    failed_ = false;
    failure_told_ = false;
}

void RawPrinter::program_ends() {
    flush();
    close_file();
}

void RawPrinter::flush() {
    size_t done = 0;
    int waited_ms = 0;
    while (done < pending_.size() && fd_ >= 0) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n > 0) {
            done += size_t(n);
            waited_ms = 0;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!wait_until_writable(waited_ms)) {
                fail("cannot write to " + path_ + ": it has taken nothing for " + seconds_text(stall_limit_ms_));
            }
        } else {
            fail("cannot write to " + path_ + ": " + cause(n < 0 ? errno : ENOSPC, path_));
        }
    }
    pending_.clear();
}

// Waits for room in a FIFO or device, counting the time against the stall
// limit; false when it has run out.
bool RawPrinter::wait_until_writable(int& waited_ms) {
    using Clock = std::chrono::steady_clock;
    while (waited_ms < stall_limit_ms_) {
        pollfd p{fd_, POLLOUT, 0};
        const auto start = Clock::now();
        const int ready = ::poll(&p, 1, stall_limit_ms_ - waited_ms);
        waited_ms += int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        if (ready > 0) return true;  // room, or an error that the next write reports
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

// The rest of the job is dropped and the file closed, so that the next
// print opens it afresh (a FIFO's new reader, a device plugged in again).
// Said once a print: until the program is told and waits for a key, the
// printer is failed and neither opens nor writes, so nothing fails again.
void RawPrinter::fail(const std::string& line) {
    failed_ = true;
    failure_told_ = false;
    pending_.clear();
    close_file();
    report_line(report_, line);
}

void RawPrinter::close_file() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace devices
