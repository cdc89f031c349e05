// A printer that is a host file: every byte the program prints is appended
// to it as it comes, so that tests and tools can read the exact stream.
#pragma once

#include <string>

#include "devices/report_line.h"
#include "pc/hw/parallel.h"

namespace devices {

// On line and never busy until the file cannot be opened or a write fails.
// The file is opened (created if need be, and appended to, never emptied)
// when printing starts: at the program's first status check or byte. A file
// that cannot be opened is reported and tried again at the next check; after
// a failed write the printer reports an I/O error and takes nothing more.
class RawPrinter : public pc::ParallelDevice {
public:
    explicit RawPrinter(std::string path, ReportLine report = {});
    ~RawPrinter() override;
    RawPrinter(const RawPrinter&) = delete;
    RawPrinter& operator=(const RawPrinter&) = delete;

    uint8_t status() override;
    uint8_t write(uint8_t byte) override;

private:
    bool opened();

    std::string path_;
    ReportLine report_;
    int fd_ = -1;
    bool failed_ = false;
    std::string last_report_;
};

}  // namespace devices
