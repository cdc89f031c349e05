// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's jobs: collected on the program's thread without ever making
// it wait, handed to the drawing thread in order (the printer's modes carry
// over from one job to the next, as on paper), and reported back as a status
// the program reads when it next prints.
#include "devices/printer/dot_matrix_printer.h"

#include <cstring>

#include "devices/printer/pdf_document.h"
#include "pc/bios/printer.h"

namespace devices::printer {
namespace {

constexpr uint8_t READY = pc::bios::PRINTER_NOT_BUSY | pc::bios::PRINTER_SELECTED;
constexpr uint8_t NOT_ON_LINE = pc::bios::PRINTER_IO_ERROR;

// The PDF's bytes go to a file of the folder made at the first of them, so
// that a job that prints nothing leaves nothing.
class LazyPrintFile : public ByteSink {
public:
    explicit LazyPrintFile(PrintFolder& folder) : folder_(folder) {}
    bool write(const unsigned char* data, size_t size) override {
        if (!file_ && error_.empty()) file_ = folder_.create(error_);
        if (!file_) return false;
        if (file_->write(data, size)) return true;
        error_ = file_->error();
        return false;
    }
    PrintFile* file() { return file_.get(); }
    const std::string& error() const { return error_; }

private:
    PrintFolder& folder_;
    std::unique_ptr<PrintFile> file_;
    std::string error_;
};

}  // namespace

std::unique_ptr<DotMatrixPrinter> DotMatrixPrinter::open(PrinterSettings settings, std::string& error) {
    auto folder = PrintFolder::open(settings.folder, error);
    if (!folder) return nullptr;
    return std::unique_ptr<DotMatrixPrinter>(new DotMatrixPrinter(std::move(settings), std::move(folder)));
}

DotMatrixPrinter::DotMatrixPrinter(PrinterSettings settings, std::unique_ptr<PrintFolder> folder)
    : settings_(std::move(settings)),
      folder_(std::move(folder)),
      job_(settings_.job_limit_bytes),
      interpreter_(sheet_of(settings_.paper).form_length_y),
      cups_(settings_.cups_queue, settings_.cups_answer_limit_ms),
      viewer_(settings_.viewer) {}

DotMatrixPrinter::~DotMatrixPrinter() { program_ends(); }

// The status holds from the program's first look at it until it next waits,
// so that a job in progress never sees the printer go off line half-way.
uint8_t DotMatrixPrinter::status() {
    if (!status_known_) {
        status_ = check_status();
        status_known_ = true;
    }
    return status_;
}

uint8_t DotMatrixPrinter::check_status() {
    {
        std::lock_guard guard(lock_);
        if (fault_pending_) {
            fault_pending_ = false;
            return NOT_ON_LINE;
        }
    }
    if (job_.empty()) {  // a job is about to start: can its print be written?
        std::string why;
        if (!folder_->writable(why)) {
            report("cannot write prints in " + folder_->path() + ": " + why);
            return NOT_ON_LINE;
        }
    }
    return READY;
}

uint8_t DotMatrixPrinter::write(uint8_t byte) {
    if (job_.take(byte)) end_job();
    return status();
}

void DotMatrixPrinter::waiting(uint64_t now_us, pc::WaitReason reason) {
    status_known_ = false;
    if (job_.waiting(now_us, reason)) end_job();
}

void DotMatrixPrinter::program_ends() {
    end_job();
    drain();
}

void DotMatrixPrinter::end_job() {
    if (job_.empty()) return;
    Job job{job_.take_job(), settings_.clock ? settings_.clock() : std::time(nullptr)};
    {
        std::lock_guard guard(lock_);
        queue_.push_back(std::move(job));
        changed_.notify_all();
    }
    if (start_worker() && settings_.virtual_clock) wait_idle();
}

// A thread that cannot be had (a limit on the user's processes, no address
// space for its stack) is a printer fault, not the program's end: the jobs
// wait in the queue for the next try.
bool DotMatrixPrinter::start_worker() {
    if (worker_running_) return true;
    const int error = ::pthread_create(&worker_, nullptr, worker_main, this);
    if (error == 0) {
        worker_running_ = true;
        return true;
    }
    report(std::string("cannot start the thread that draws the prints (") + std::strerror(error) +
           "); the print waits for the next one, or for Kibo's end");
    std::lock_guard guard(lock_);
    fault_pending_ = true;
    return false;
}

void* DotMatrixPrinter::worker_main(void* self) {
    static_cast<DotMatrixPrinter*>(self)->run_worker();
    return nullptr;
}

// The jobs still queued are drawn and written before this returns, by the
// drawing thread or, when none could be started, here. A CUPS server may
// hold them up for CUPS_EXIT_GRACE_MS at most from now.
void DotMatrixPrinter::drain() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
        changed_.notify_all();
    }
    cups_.hurry(CUPS_EXIT_GRACE_MS);
    if (worker_running_) {
        ::pthread_join(worker_, nullptr);
        worker_running_ = false;
    } else {
        run_worker();
    }
    std::lock_guard guard(lock_);
    stopping_ = false;
}

void DotMatrixPrinter::wait_idle() {
    if (!worker_running_) return;
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return queue_.empty() && !busy_; });
}

std::vector<PrintReport> DotMatrixPrinter::reports() const {
    std::lock_guard guard(lock_);
    return reports_;
}

void DotMatrixPrinter::run_worker() {
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return !queue_.empty() || stopping_; });
        if (queue_.empty()) return;  // stopping, and nothing left
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        guard.unlock();
        PrintReport done = print(job);
        if (settings_.printed && (done.pages > 0 || !done.error.empty())) settings_.printed(done);
        guard.lock();
        if (!done.error.empty()) fault_pending_ = true;
        reports_.push_back(std::move(done));
        busy_ = false;
        changed_.notify_all();
    }
}

PrintReport DotMatrixPrinter::print(const Job& job) {
    PrintReport result;
    LazyPrintFile out(*folder_);
    PdfDocument document(settings_.paper, out);
    interpreter_.print_job(job.bytes, document);
    const bool drawn = document.finish();
    result.pages = document.pages();
    std::string why = out.error().empty() ? document.error() : out.error();
    if (drawn && result.pages > 0 && out.file()) {
        if (auto path = folder_->publish(*out.file(), job.when, why)) result.pdf = *path;
    }
    if (result.pages > 0 && result.pdf.empty()) {
        result.error = "cannot write a print in " + folder_->path() + ": " + why;
        report(result.error);
        return result;
    }
    if (!result.pdf.empty()) deliver(result);
    return result;
}

// A written print goes on to the viewer and to CUPS, as the options say.
void DotMatrixPrinter::deliver(PrintReport& result) {
    std::string why;
    if (settings_.open_prints && !viewer_.open(result.pdf, why)) report("cannot open " + result.pdf + ": " + why);
    if (!settings_.to_cups) return;
    const std::string title = result.pdf.substr(result.pdf.rfind('/') + 1);
    result.cups_job = cups_.send(result.pdf, title, why);
    if (result.cups_job == 0) {
        result.error = "cannot print on " + cups_.description() + ": " + why + "; the print is kept as " + result.pdf;
        report(result.error);
    }
}

void DotMatrixPrinter::report(const std::string& line) const { report_line(settings_.report, line); }

}  // namespace devices::printer
