// The raw file printer on the parallel port, and the printer option.
#include <gtest/gtest.h>
#include <unistd.h>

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

// Gives each test an existing folder but no printer file in it, so a test decides when the file
// first appears. The lines a printer reports are gathered in reported through a callback that
// holds this fixture's address, so a printer must not outlive the fixture.
class RawFile : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("kibo-raw-" + std::to_string(::getpid()));
    std::string path = (folder / "printer.prn").string();
    std::vector<std::string> reported;
    PrinterSetup setup;

    RawFile() {
        fs::create_directories(folder);
        setup.report = [this](const std::string& line) { reported.push_back(line); };
    }
    ~RawFile() override { fs::remove_all(folder); }
    // Reads the file through a second stream while the printer still exists, so a byte counts only
    // if it has reached the file without a close. A missing file reads as empty.
    std::string contents() {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(RawFile, ReceivesEveryByteAndIsReady) {
    PrinterChoice choice = open_printer("raw:" + path, setup);
    ASSERT_EQ("", choice.error);
    ASSERT_TRUE(choice.device);
    MachineConfig config;
    // The machine gets a bare pointer; choice is declared before it and so is destroyed after it.
    config.printer = choice.device.get();
    Machine m(nullptr, config);
    EXPECT_EQ(0x90, bios::printer_status(m, 0));
    for (uint8_t byte : {uint8_t(0x1B), uint8_t('E'), uint8_t(0x00), uint8_t(0xFF), uint8_t('\n')})
        EXPECT_EQ(0x90, bios::print_char(m, 0, byte));
    // The length is given because the text holds a zero byte, and the literal is split because E
    // is a hex digit and would join the escape before it. The file must hold 1B 45 00 FF 0A.
    EXPECT_EQ(std::string("\x1B" "E\0\xFF\n", 5), contents());
    EXPECT_EQ(0x28, bios::printer_status(m, 1)) << "only printer 0 is plugged in";
}

TEST_F(RawFile, KeepsWhatTheFileHeldAndAppends) {
    { std::ofstream(path) << "CAT"; }
    PrinterChoice choice = open_printer("raw:" + path, setup);
    ASSERT_TRUE(choice.device);
    EXPECT_EQ("CAT", contents()) << "nothing is emptied at start";
    choice.device->write('!');
    EXPECT_EQ("CAT!", contents());
}

TEST_F(RawFile, MakesNoFileUntilPrintingStarts) {
    PrinterChoice choice = open_printer("raw:" + path, setup);
    ASSERT_TRUE(choice.device);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(0x90, choice.device->status());
    // Asking for the status is already enough to create the file.
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(RawFile, AFileThatCannotBeOpenedIsNotOnLineUntilItCan) {
    RawPrinter printer(path, setup.report);
    // The folder goes only after the printer is built, so it is the later attempts to open the
    // file that fail.
    fs::remove_all(folder);
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.status());
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.write('A'));
    ASSERT_EQ(1u, reported.size()) << "the reason once, not at every look";
    EXPECT_NE(std::string::npos, reported[0].find(path));
    fs::create_directories(folder);
    // The next write tries to open the file again. The refused 'A' was not kept for later, so only
    // "B" arrives.
    EXPECT_EQ(0x90, printer.write('B'));
    EXPECT_EQ("B", contents());
}

// On Linux /dev/full opens normally but fails every write for lack of space, so the printer is
// ready until its first byte and reports the error afterwards.
TEST(RawPrinter, AFailedWriteIsAnIoErrorFromThenOn) {
    RawPrinter printer("/dev/full", [](const std::string&) {});
    EXPECT_EQ(0x90, printer.status());
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.write('A'));
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.status());
    MachineConfig config;
    config.printer = &printer;
    Machine m(nullptr, config);
    // Masked, so other status bits may be set beside the error.
    EXPECT_EQ(bios::PRINTER_IO_ERROR, bios::printer_status(m, 0) & bios::PRINTER_IO_ERROR);
}

TEST(PrinterOption, NamesADevice) {
    const fs::path folder = fs::temp_directory_path();
    PrinterSetup setup;
    setup.story_folder = folder.string();
    PrinterChoice none = open_printer("none", setup);
    EXPECT_EQ("", none.error);
    // "none" is the one choice with neither an error nor a device; the good names below give only
    // a device and the bad ones only an error.
    EXPECT_FALSE(none.device);
    for (const std::string& good : std::vector<std::string>{"pdf", "pdf:" + folder.string(), "cups", "cups:office", "raw:" + (folder / "x.prn").string()}) {
        PrinterChoice c = open_printer(good, setup);
        EXPECT_EQ("", c.error) << good;
        EXPECT_TRUE(c.device) << good;
    }
    // Covers missing names and paths, an unknown device, folders that do not exist, and a folder
    // given where raw needs a file.
    for (const std::string& bad : std::vector<std::string>{"", "raw:", "pdf:", "lpt1", "raw:/nonexistent-dir/x/y.prn", "pdf:/nonexistent-dir",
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
