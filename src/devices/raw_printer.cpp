// The raw file printer and the printer option.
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
constexpr std::string_view RAW_PREFIX = "raw:";

}  // namespace

RawPrinter::RawPrinter(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
    if (fd_ < 0) open_errno_ = errno;
}

RawPrinter::~RawPrinter() {
    if (fd_ >= 0) ::close(fd_);
}

uint8_t RawPrinter::status() { return (fd_ < 0 || failed_) ? FAILED : READY; }

uint8_t RawPrinter::write(uint8_t byte) {
    if (status() != READY) return status();
    // Unbuffered, so that every byte handed over is in the file even if the
    // program ends without tidying up.
    ssize_t written;
    do {
        written = ::write(fd_, &byte, 1);
    } while (written < 0 && errno == EINTR);
    if (written != 1) failed_ = true;
    return status();
}

PrinterChoice open_printer(std::string_view option) {
    PrinterChoice choice;
    if (option == "none") return choice;
    if (option.substr(0, RAW_PREFIX.size()) == RAW_PREFIX && option.size() > RAW_PREFIX.size()) {
        const std::string path(option.substr(RAW_PREFIX.size()));
        auto printer = std::make_unique<RawPrinter>(path);
        if (!printer->ok()) {
            choice.error = "cannot open printer file " + path + ": " + std::strerror(printer->open_error());
            return choice;
        }
        choice.device = std::move(printer);
        return choice;
    }
    choice.error = "unknown printer \"" + std::string(option) + "\" (use none or raw:FILE)";
    return choice;
}

}  // namespace devices
