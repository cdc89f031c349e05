// SPDX-License-Identifier: GPL-3.0-or-later
// The largest stories a print job can get, and one print of them through the
// program's own print_story onto the emulated printer, the PDF included, or
// onto the raw printer, a file.
// The layout stops at the full mark (28,544 cells), so the largest story is
// 1,359 lines of 20 big letters (49 pages) or 696 lines of 40 (13 pages);
// every cell holds a letter, the most ink the printer can be given.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "devices/printer/dot_matrix_printer.h"
#include "devices/raw_printer.h"
#include "editor/engine.h"
#include "pc/machine.h"
#include "print/print_job.h"
#include "drawing/pictures.h"
#include "state/data_area.h"

namespace kibo::bench {

enum class Story { EMPTY, LARGEST_LITTLE, LARGEST_BIG };

inline uint16_t stride_of(Story story) {
    return story == Story::LARGEST_BIG ? BIG_METRICS.line_stride : LITTLE_METRICS.line_stride;
}

// The story in line form: every line full of letters, the next line's empty
// first cell after the last one ending it.
inline void put_largest_story(DataArea& d, Story story) {
    d.story.buffer.fill(EMPTY_CELL);
    if (story == Story::EMPTY) return;
    static const std::string LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const uint16_t stride = stride_of(story);
    const uint16_t lines = uint16_t(FULL_MARK / stride);
    for (uint16_t line = 0; line < lines; ++line)
        for (uint16_t k = 0; k + 1 < stride; ++k)
            d.story.buffer[size_t(line) * stride + k] = uint8_t(LETTERS[(size_t(line) + k) % LETTERS.size()]);
}

// A machine with only `printer` on its port: the story is put in the buffer
// as it stands, so the machine reads no files.
inline pc::MachineConfig printer_only(pc::ParallelDevice& printer) {
    pc::MachineConfig config;
    config.printer = &printer;
    return config;
}

struct Printed {
    double job_ms = 0;  // print_story alone: what the child waits for
    devices::printer::PrintReport report;
};

// A machine with the printer on its port prints the story; the job ends at
// the program's next wait for a key, as it does after PRINT, and the PDF is
// waited for. Returns false when the printer could not be opened.
class PrintBench {
public:
    bool open(const std::string& folder, std::string& error) {
        devices::printer::PrinterSettings settings;
        settings.folder = folder;
        printer_ = devices::printer::DotMatrixPrinter::open(settings, error);
        if (!printer_) return false;
        machine_ = std::make_unique<pc::Machine>(nullptr, printer_only(*printer_));
        area_ = std::make_unique<DataArea>(*machine_);
        expand_big_font(*area_);
        return true;
    }
    Printed print(Story story) {
        using Clock = std::chrono::steady_clock;
        DataArea& d = *area_;
        put_largest_story(d, story);
        Printed p;
        const auto start = Clock::now();
        print_story(d, stride_of(story), d.story.buffer, d.screen.big_font);
        p.job_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        printer_->waiting(0, pc::WaitReason::KeyRead);
        printer_->wait_idle();
        const auto reports = printer_->reports();
        if (!reports.empty()) p.report = reports.back();
        return p;
    }
    void finish() { printer_->program_ends(); }

private:
    std::unique_ptr<devices::printer::DotMatrixPrinter> printer_;
    std::unique_ptr<pc::Machine> machine_;
    std::unique_ptr<DataArea> area_;
};

// The same print onto the raw printer: every byte goes to the file `path`
// before print_story returns, or at the program's next wait at the latest.
class RawPrintBench {
public:
    explicit RawPrintBench(const std::string& path)
        : printer_(path),
          machine_(std::make_unique<pc::Machine>(nullptr, printer_only(printer_))),
          area_(std::make_unique<DataArea>(*machine_)) {
        expand_big_font(*area_);
    }
    // The milliseconds from print_story's first byte to the last one handed
    // over at the program's next wait for a key.
    double print(Story story) {
        using Clock = std::chrono::steady_clock;
        DataArea& d = *area_;
        put_largest_story(d, story);
        const auto start = Clock::now();
        print_story(d, stride_of(story), d.story.buffer, d.screen.big_font);
        printer_.waiting(0, pc::WaitReason::KeyRead);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    void finish() { printer_.program_ends(); }

private:
    devices::RawPrinter printer_;
    std::unique_ptr<pc::Machine> machine_;
    std::unique_ptr<DataArea> area_;
};

}  // namespace kibo::bench
