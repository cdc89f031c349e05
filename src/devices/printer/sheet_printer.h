// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated 9-pin printer for a host that shows its sheets itself (the
// web page): the same interpreter and the same ends of jobs as the PDF
// printer, but each job is drawn there and then, on the program's thread,
// into sheet pictures that go to the host. It is always on line.
#pragma once

#include <cstdint>

#include "devices/printer/geometry.h"
#include "devices/printer/interpreter.h"
#include "devices/printer/print_jobs.h"
#include "devices/printer/sheet_picture.h"
#include "pc/hw/parallel.h"

namespace devices::printer {

// Where the pictures of a job go: the sheets one by one, then the job's end.
class SheetTray {
public:
    virtual ~SheetTray() = default;
    virtual void sheet(const SheetPicture& picture) = 0;
    // The job is done: `sheets` pictures were given (none for a job that
    // printed nothing).
    virtual void job_done(int sheets) = 0;
};

class SheetPrinter : public pc::ParallelDevice {
public:
    SheetPrinter(Paper paper, SheetTray& tray, int dpi = SHEET_PICTURE_DPI);

    uint8_t status() override;
    uint8_t write(uint8_t byte) override;
    void waiting(uint64_t now_us, pc::WaitReason reason) override;
    void program_ends() override;

private:
    void end_job();

    Paper paper_;
    SheetTray& tray_;
    int dpi_;
    Interpreter interpreter_;
    JobCollector job_;
};

}  // namespace devices::printer
