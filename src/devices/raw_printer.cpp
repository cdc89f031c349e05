// The raw file printer.
#include "devices/raw_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pc/bios/printer.h"

namespace devices {
namespace {

constexpr uint8_t READY = pc::bios::PRINTER_NOT_BUSY | pc::bios::PRINTER_SELECTED;
constexpr uint8_t FAILED = pc::bios::PRINTER_IO_ERROR;

}  // namespace

RawPrinter::RawPrinter(std::string path, ReportLine report)
    : path_(std::move(path)), report_(std::move(report)) {}

RawPrinter::~RawPrinter() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawPrinter::opened() {
    if (fd_ >= 0) return true;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ >= 0) {
        last_report_.clear();
        return true;
    }
    // Said once for as long as the same fault stands, not at every byte.
    const std::string line = "cannot open " + path_ + ": " + std::strerror(errno);
    if (line != last_report_) {
        report_line(report_, line);
        last_report_ = line;
    }
    return false;
}

uint8_t RawPrinter::status() { return (failed_ || !opened()) ? FAILED : READY; }

uint8_t RawPrinter::write(uint8_t byte) {
    if (const uint8_t now = status(); now != READY) return now;
    // Unbuffered, so that every byte handed over is in the file even if the
    // program ends without tidying up.
    ssize_t written;
    do {
        written = ::write(fd_, &byte, 1);
    } while (written < 0 && errno == EINTR);
    if (written != 1) failed_ = true;
    return status();
}

}  // namespace devices
