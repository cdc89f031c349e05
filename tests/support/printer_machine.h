// SPDX-License-Identifier: GPL-3.0-or-later
// The machine the print tests run the program's printing on: a recording
// printer on the parallel port, and the data area as start-up leaves it for
// the menu (the keyboard hook in place, graphics mode, the big font spread).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/story_machine.h"
#include "keyboard/keyboard_hook.h"
#include "pc/bios/video.h"
#include "pc/machine.h"
#include "drawing/pictures.h"
#include "state/data_area.h"
#include "support/fake_host.h"
#include "support/machine_screen.h"
#include "support/recording_device.h"
#include "support/run_kibo.h"

namespace kibo::testing {

class PrinterMachineTest : public ::testing::Test {
protected:
    TempDir dir;  // the machine's DOS folder
    FakeHost host;
    support::RecordingDevice printer;
    std::unique_ptr<pc::Machine> machine =
        std::make_unique<pc::Machine>(&host, support::with_printer(support::story_machine(dir.path()), printer));
    pc::Machine& m = *machine;
    std::unique_ptr<DataArea> area = std::make_unique<DataArea>(m);
    DataArea& d = *area;

    void SetUp() override {
        install_keyboard_hook(d);
        pc::bios::set_video_mode(m, pc::bios::MODE_GRAPHICS);
        expand_big_font(d);
    }

    // Every byte the printer has taken.
    std::string printed() const { return std::string(printer.bytes.begin(), printer.bytes.end()); }
    std::vector<std::string> screen_lines() const { return screen_rows(m); }
};

}  // namespace kibo::testing
