// SPDX-License-Identifier: GPL-3.0-or-later
// The raw file printer on the parallel port, and the printer option: the
// bytes reach the file (a regular one, a FIFO, a device) by the program's
// next wait, and a file that takes nothing is a printer that is not on line,
// told at each print and never waited for without end.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devices/printer_option.h"
#include "devices/raw_printer.h"
#include "pc/bios/printer.h"
#include "pc/machine.h"

namespace devices::testing {
namespace {

namespace bios = pc::bios;
namespace fs = std::filesystem;
using pc::Machine;
using pc::MachineConfig;
using pc::WaitReason;

constexpr uint8_t READY = bios::PRINTER_NOT_BUSY | bios::PRINTER_SELECTED;

class RawFile : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("kibo-raw-" + std::to_string(::getpid()));
    std::string path = (folder / "printer.prn").string();
    std::vector<std::string> reported;
    PrinterSetup setup;

    RawFile() {
        std::signal(SIGPIPE, SIG_IGN);  // as the program does: a reader gone is EPIPE
        fs::create_directories(folder);
        setup.report = [this](const std::string& line) { reported.push_back(line); };
    }
    ~RawFile() override { fs::remove_all(folder); }
    std::string contents() {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sends a job as the BIOS does, a status look before each byte.
    void send(RawPrinter& printer, const std::string& bytes) {
        for (char c : bytes)
            if (printer.status() == READY) printer.write(static_cast<uint8_t>(c));
    }
};

TEST_F(RawFile, ReceivesEveryByteByTheProgramsNextWait) {
    PrinterChoice choice = open_printer("raw:" + path, setup);
    ASSERT_EQ("", choice.error);
    ASSERT_TRUE(choice.device);
    MachineConfig config;
    config.printer = choice.device.get();
    Machine m(nullptr, config);
    EXPECT_EQ(READY, bios::printer_status(m, 0));
    for (uint8_t byte : {uint8_t{0x1B}, uint8_t{'E'}, uint8_t{0x00}, uint8_t{0xFF}, uint8_t{'\n'}})
        EXPECT_EQ(READY, bios::print_char(m, 0, byte));
    EXPECT_EQ("\x1B", contents()) << "the first byte of a job at once";
    choice.device->waiting(1, WaitReason::TickRead);
    EXPECT_EQ(std::string("\x1B" "E\0\xFF\n", 5), contents());
    EXPECT_EQ(0x28, bios::printer_status(m, 1)) << "only printer 0 is plugged in";
}

TEST_F(RawFile, KeepsWhatTheFileHeldAndAppends) {
    { std::ofstream(path) << "CAT"; }
    PrinterChoice choice = open_printer("raw:" + path, setup);
    ASSERT_TRUE(choice.device);
    EXPECT_EQ("CAT", contents()) << "nothing is emptied at start";
    choice.device->write('!');
    choice.device->program_ends();
    EXPECT_EQ("CAT!", contents());
}

TEST_F(RawFile, MakesNoFileUntilPrintingStarts) {
    PrinterChoice choice = open_printer("raw:" + path, setup);
    ASSERT_TRUE(choice.device);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(READY, choice.device->status());
    EXPECT_TRUE(fs::exists(path));
}

// A job larger than the printer gathers goes out in whole writes as it
// comes, and the rest at the end: nothing lost, nothing twice.
TEST_F(RawFile, ALargeJobArrivesWhole) {
    RawPrinter printer(path, setup.report);
    std::string job;
    for (size_t i = 0; i < 3 * RAW_FLUSH_BYTES + 17; ++i) job += static_cast<char>('a' + i % 26);
    send(printer, job);
    EXPECT_LT(contents().size(), job.size());
    EXPECT_GT(contents().size(), 2 * RAW_FLUSH_BYTES) << "handed over as it comes";
    printer.program_ends();
    EXPECT_EQ(job, contents());
    EXPECT_TRUE(reported.empty());
}

TEST_F(RawFile, AFileThatCannotBeOpenedIsNotOnLineUntilTheNextPrint) {
    RawPrinter printer(path, setup.report);
    fs::remove_all(folder);
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.status());
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.write('A'));
    ASSERT_EQ(1u, reported.size()) << "the reason once, not at every look";
    EXPECT_NE(std::string::npos, reported[0].find(path));
    fs::create_directories(folder);
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.status()) << "the print that failed stays failed";
    printer.waiting(2, WaitReason::KeyRead);
    EXPECT_EQ(READY, printer.write('B'));
    EXPECT_EQ("B", contents());
}

// The program's thread must never wait on a file for long: a FIFO with no
// reader cannot even be opened without waiting, and is not on line.
TEST_F(RawFile, AFifoThatNothingReadsIsNotOnLineAndAReaderBringsItBack) {
    ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600));
    RawPrinter printer(path, setup.report);
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.status());
    ASSERT_EQ(1u, reported.size());
    EXPECT_EQ("cannot open " + path + ": it is a FIFO that nothing reads", reported[0]);
    printer.waiting(1, WaitReason::KeyRead);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    send(printer, "CAT\r\n");
    printer.waiting(2, WaitReason::KeyRead);
    char got[16] = {};
    EXPECT_EQ(5, ::read(reader, got, sizeof got));
    EXPECT_EQ("CAT\r\n", std::string(got));
    ::close(reader);
}

// A reader that stops reading fills the FIFO: the job waits for it only so
// long, and a reader that has gone is said as such. Either way the next
// print tries again, and is told again.
TEST_F(RawFile, AFifoThatStopsTakingBytesFailsThePrintAndTheNextTriesAgain) {
    ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600));
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    constexpr int STALL_MS = 100;
    RawPrinter printer(path, setup.report, STALL_MS);
    const std::string job(size_t{1} << 20, 'x');  // more than a FIFO holds
    send(printer, job);
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.status());
    ASSERT_EQ(1u, reported.size());
    EXPECT_EQ("cannot write to " + path + ": it has taken nothing for 0.1 s", reported[0]);
    printer.waiting(1, WaitReason::KeyRead);
    ::close(reader);
    const int second_reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(second_reader, 0);
    EXPECT_EQ(READY, printer.status()) << "opened again for the next print";
    ::close(second_reader);
    printer.write('A');
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.status());
    ASSERT_EQ(2u, reported.size());
    EXPECT_EQ("cannot write to " + path + ": nothing reads it any more", reported[1]);
}

TEST(RawPrinter, AFileThatTakesNothingFailsEachPrintAndSaysWhyEachTime) {
    std::vector<std::string> reported;
    RawPrinter printer("/dev/full", [&](const std::string& line) { reported.push_back(line); });
    for (int print = 1; print <= 2; ++print) {
        EXPECT_EQ(READY, printer.status()) << "print " << print;
        EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.write('A')) << "found at the job's first byte";
        EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.write('B'));
        EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.status());
        ASSERT_EQ(size_t(print), reported.size());
        EXPECT_EQ("cannot write to /dev/full: No space left on device", reported.back());
        printer.waiting(uint64_t(print), WaitReason::KeyRead);
    }
}

TEST(PrinterOption, NamesADevice) {
    const fs::path folder = fs::temp_directory_path();
    PrinterSetup setup;
    setup.story_folder = folder.string();
    PrinterChoice none = open_printer("none", setup);
    EXPECT_EQ("", none.error);
    EXPECT_FALSE(none.device);
    for (const std::string& good : std::vector<std::string>{"pdf", "pdf:" + folder.string(), "cups", "cups:office", "raw:" + (folder / "x.prn").string()}) {
        PrinterChoice c = open_printer(good, setup);
        EXPECT_EQ("", c.error) << good;
        EXPECT_TRUE(c.device) << good;
    }
    for (const std::string& bad : std::vector<std::string>{"", "raw:", "pdf:", "lpt1", "raw:/nonexistent-dir/x/y.prn", "pdf:/dev/null/prints",
                                   "raw:" + folder.string()}) {
        PrinterChoice c = open_printer(bad, setup);
        EXPECT_NE("", c.error) << bad;
        EXPECT_FALSE(c.device) << bad;
    }
    EXPECT_EQ(printer::Paper::A4, paper_named("a4"));
    EXPECT_EQ(printer::Paper::Letter, paper_named("letter"));
    EXPECT_FALSE(paper_named("A5"));
}

}  // namespace
}  // namespace devices::testing
