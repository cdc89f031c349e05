// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated 9-pin printer on the parallel port. It takes the program's
// bytes as fast as they come and knows a job has ended when the program next
// waits for a key, when nothing has come for 5 seconds of the host's clock,
// or when the program ends. Each job is drawn on a thread of its own, while
// the child is back at the menu, into one PDF in the print folder; from there
// it may go on to a CUPS queue and to the desktop's viewer. A print that
// cannot be written or that the queue refuses puts the printer off line at
// the program's next status check, and the reason is reported; so does a
// drawing thread that cannot be started, and the job then waits for the
// next one that can (or for the program's end, when it is drawn there).
#pragma once

#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pthread.h>

#include "devices/printer/cups_queue.h"
#include "devices/printer/geometry.h"
#include "devices/printer/interpreter.h"
#include "devices/printer/print_folder.h"
#include "devices/printer/print_jobs.h"
#include "devices/printer/print_viewer.h"
#include "devices/report_line.h"
#include "pc/hw/parallel.h"

namespace devices::printer {

struct PrintReport;

struct PrinterSettings {
    std::string folder;                 // where the PDFs go
    Paper paper = Paper::Letter;
    bool open_prints = false;           // each PDF to the desktop's viewer
    bool to_cups = false;               // each PDF to CUPS as well
    std::string cups_queue;             // empty: the default queue
    std::string viewer = "xdg-open";
    int cups_answer_limit_ms = CUPS_ANSWER_LIMIT_MS;
    size_t job_limit_bytes = JOB_LIMIT_BYTES;
    // One line on something that went wrong (the program prints it on
    // standard error). Called from the drawing thread too.
    ReportLine report;
    // The time a job's file is named after; the wall clock when empty.
    std::function<std::time_t()> clock;
    // The host's clock is virtual (the headless host): a job ends and is
    // drawn at one moment of that clock, so the program goes on only once
    // it is drawn, and what became of it is seen at the same point of every
    // run rather than whenever the drawing thread is done.
    bool virtual_clock = false;
    // Told what became of each job that put something on paper or failed,
    // on the drawing thread as soon as it is known; it must not wait.
    std::function<void(const PrintReport&)> printed;
};

// What became of one job.
struct PrintReport {
    std::string pdf;    // the file, empty if none was written
    int pages = 0;      // 0: nothing was printed, no file
    int cups_job = 0;   // the CUPS job, when sent
    std::string error;  // why the print failed, empty if it did not
};

class DotMatrixPrinter : public pc::ParallelDevice {
public:
    // Opens the print folder; nullptr and the reason when it is not a folder.
    static std::unique_ptr<DotMatrixPrinter> open(PrinterSettings settings, std::string& error);
    ~DotMatrixPrinter() override;

    uint8_t status() override;
    uint8_t write(uint8_t byte) override;
    void waiting(uint64_t now_us, pc::WaitReason reason) override;
    void program_ends() override;

    // Blocks until every job ended so far is drawn and written (unless no
    // drawing thread could be started).
    void wait_idle();
    std::vector<PrintReport> reports() const;

private:
    struct Job {
        std::vector<uint8_t> bytes;
        std::time_t when;
    };

    DotMatrixPrinter(PrinterSettings settings, std::unique_ptr<PrintFolder> folder);
    uint8_t check_status();
    void end_job();
    bool start_worker();
    void drain();
    static void* worker_main(void* self);
    void run_worker();
    PrintReport print(const Job& job);
    void deliver(PrintReport& report);
    void report(const std::string& line) const;

    const PrinterSettings settings_;
    const std::unique_ptr<PrintFolder> folder_;

    // The program's thread.
    JobCollector job_;
    bool status_known_ = false;
    uint8_t status_ = 0;
    pthread_t worker_{};
    bool worker_running_ = false;

    // The drawing thread's own.
    Interpreter interpreter_;
    CupsQueue cups_;
    PrintViewer viewer_;

    // Shared.
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool fault_pending_ = false;
    std::vector<PrintReport> reports_;
};

}  // namespace devices::printer
