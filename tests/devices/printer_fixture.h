// SPDX-License-Identifier: GPL-3.0-or-later
// A print folder of its own for each test, the emulated printer on it with a
// clock that stands still, and what the printer reported.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devices/printer/dot_matrix_printer.h"

namespace devices::printer::testing {

class PrinterFixture : public ::testing::Test {
protected:
    std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("kibo-printer-" + std::to_string(::getpid()));
    std::filesystem::path folder = work / "stories";
    std::time_t now = 1'750'000'000;  // the clock the files are named after

    PrinterFixture() { std::filesystem::create_directories(folder); }
    ~PrinterFixture() override {
        printer.reset();
        std::filesystem::remove_all(work);
    }

    PrinterSettings settings() {
        PrinterSettings s;
        s.folder = folder.string();
        s.report = [this](const std::string& line) {
            std::lock_guard guard(lock_);
            reported_.push_back(line);
        };
        s.clock = [this] { return now; };
        return s;
    }
    void open(PrinterSettings s) {
        std::string error;
        printer = DotMatrixPrinter::open(std::move(s), error);
        ASSERT_TRUE(printer) << error;
    }
    void open() { open(settings()); }

    void send(const std::string& stream) {
        for (char c : stream) printer->write(uint8_t(c));
    }
    // Sends a job and ends it as the program does, waiting for a key.
    PrintReport print(const std::string& stream, uint64_t now_us = 0) {
        send(stream);
        printer->waiting(now_us, pc::WaitReason::KeyRead);
        printer->wait_idle();
        const auto reports = printer->reports();
        return reports.empty() ? PrintReport{} : reports.back();
    }

    // The names in the print folder, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> reported() {
        std::lock_guard guard(lock_);
        return reported_;
    }

    std::unique_ptr<DotMatrixPrinter> printer;

private:
    std::mutex lock_;
    std::vector<std::string> reported_;
};

}  // namespace devices::printer::testing
