// SPDX-License-Identifier: GPL-3.0-or-later
// The presentation screens' tests share this: the machine as start-up leaves
// it for the title screen (graphics mode 4, colour scheme 0, the big font
// spread, the keyboard hook in place), on a virtual clock whose host notes
// the screen each time the speaker changes, and the screen read as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/bios/time.h"
#include "pc/machine.h"
#include "state/data_area.h"
#include "support/fake_host.h"
#include "support/machine_screen.h"
#include "support/run_kibo.h"

namespace kibo::testing {

// The screen as text (screen_rows): 25 rows of 40 cells.
using Rows = std::vector<std::string>;

// The pixel value (0 to 3) at (x, y) of graphics screen memory.
uint8_t pixel(const std::vector<uint8_t>& memory, int x, int y);
// Whether the cursor bar (colour 2, scan lines 16 to 18 of a big letter's
// block) underlines the big letter whose top-left cell is (row, column).
bool bar_under(const std::vector<uint8_t>& memory, int row, int column);

struct SpeakerChange {
    uint64_t tick;                // since the test's start
    double hz;                    // 0: off
    Rows screen;                  // what the screen showed then
    std::vector<uint8_t> memory;  // and its screen memory
};

constexpr uint64_t tick_us(uint64_t ticks) { return pc::bios::us_in_ticks(ticks); }

class ScreensTest : public ::testing::Test {
protected:
    TempDir dir;
    FakeHost host;
    // Each speaker change with the screen it showed.
    std::vector<SpeakerChange> changes;
    bool keep_screens = true;  // off: only the times and tones
    std::unique_ptr<pc::Machine> machine;
    std::unique_ptr<DataArea> area;

    // The machine, started at `boot_ticks` on the time-of-day clock (08:00
    // unless a test says otherwise), with no speaker changes yet.
    void start(uint32_t boot_ticks = 524'347);
    pc::Machine& m() { return *machine; }
    DataArea& d() { return *area; }
    uint64_t now_ticks() const { return pc::bios::ticks_in_us(host.now); }

    Rows rows() const { return screen_rows(*machine); }
    std::vector<uint8_t> memory() const;
    bool screen_clear() const;
    bool speaker_gate_open();  // port 61h lets the tone through
    bool key_buffer_empty();
};

}  // namespace kibo::testing
