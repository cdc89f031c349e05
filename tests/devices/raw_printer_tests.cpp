// The raw file printer on the parallel port, and the printer option.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "devices/raw_printer.h"
#include "pc/bios/printer.h"
#include "pc/machine.h"

namespace devices::testing {
namespace {

namespace bios = pc::bios;
using pc::Machine;
using pc::MachineConfig;

class RawFile : public ::testing::Test {
protected:
    std::string path = (std::filesystem::temp_directory_path() /
                        ("kibo-printer-" + std::to_string(::getpid()) + ".prn")).string();
    ~RawFile() override { std::filesystem::remove(path); }
    std::string contents() {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(RawFile, ReceivesEveryByteAndIsReady) {
    devices::PrinterChoice choice = devices::open_printer("raw:" + path);
    ASSERT_EQ("", choice.error);
    ASSERT_TRUE(choice.device);
    MachineConfig config;
    config.printer = choice.device.get();
    Machine m(nullptr, config);
    EXPECT_EQ(0x90, bios::printer_status(m, 0));
    for (uint8_t byte : {uint8_t(0x1B), uint8_t('E'), uint8_t(0x00), uint8_t(0xFF), uint8_t('\n')})
        EXPECT_EQ(0x90, bios::print_char(m, 0, byte));
    EXPECT_EQ(std::string("\x1B" "E\0\xFF\n", 5), contents());
    EXPECT_EQ(0x28, bios::printer_status(m, 1)) << "only printer 0 is plugged in";
}

TEST_F(RawFile, StartsEmpty) {
    { std::ofstream(path) << "old"; }
    devices::PrinterChoice choice = devices::open_printer("raw:" + path);
    ASSERT_TRUE(choice.device);
    EXPECT_EQ("", contents());
}

TEST(RawPrinter, AFailedWriteIsAnIoErrorFromThenOn) {
    devices::RawPrinter printer("/dev/full");
    ASSERT_TRUE(printer.ok());
    EXPECT_EQ(0x90, printer.status());
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.write('A'));
    EXPECT_EQ(bios::PRINTER_IO_ERROR, printer.status());
    MachineConfig config;
    config.printer = &printer;
    Machine m(nullptr, config);
    EXPECT_EQ(bios::PRINTER_IO_ERROR, bios::printer_status(m, 0) & bios::PRINTER_IO_ERROR);
}

TEST(PrinterOption, NamesNoneOrARawFile) {
    devices::PrinterChoice none = devices::open_printer("none");
    EXPECT_EQ("", none.error);
    EXPECT_FALSE(none.device);
    for (const char* bad : {"", "raw:", "lpt1", "raw:/nonexistent-dir/x/y.prn"}) {
        devices::PrinterChoice c = devices::open_printer(bad);
        EXPECT_NE("", c.error) << bad;
        EXPECT_FALSE(c.device) << bad;
    }
}

}  // namespace
}  // namespace devices::testing
