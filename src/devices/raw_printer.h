// Printer devices for the parallel port: a raw file that receives every byte
// the program prints, and the choice between the devices by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pc/hw/parallel.h"

namespace devices {

// Writes each byte to a host file as it comes. On line and never busy until a
// write fails; from then on it reports an I/O error and takes nothing more.
class RawPrinter : public pc::ParallelDevice {
public:
    // Opens (creates or empties) the file; `ok()` tells whether that worked.
    explicit RawPrinter(const std::string& path);
    ~RawPrinter() override;
    RawPrinter(const RawPrinter&) = delete;
    RawPrinter& operator=(const RawPrinter&) = delete;

    bool ok() const { return fd_ >= 0; }
    int open_error() const { return open_errno_; }  // errno of a failed open
    uint8_t status() override;
    uint8_t write(uint8_t byte) override;

private:
    int fd_ = -1;
    int open_errno_ = 0;
    bool failed_ = false;
};

// What a printer option names: "none" (nothing plugged in: no device) or
// "raw:FILE". `error` is empty when the option was understood and the device
// could be opened.
struct PrinterChoice {
    std::unique_ptr<pc::ParallelDevice> device;
    std::string error;
};
PrinterChoice open_printer(std::string_view option);

}  // namespace devices
