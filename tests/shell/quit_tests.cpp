// SPDX-License-Identifier: GPL-3.0-or-later
// QUIT on the machine itself: the screen, the border, the keyboard vector and
// the exit code.
#include <gtest/gtest.h>

#include <memory>

#include "support/fake_host.h"
#include "pc/bios/video.h"
#include "pc/hw/interrupts.h"
#include "pc/memory.h"
#include "keyboard/keyboard_hook.h"
#include "state/data_area.h"
#include "shell/menu_screens.h"

namespace kibo {
namespace {

TEST(Quit, BlueTextScreenKeyboardGivenBackExitCodeZero) {
    testing::FakeHost host;
    pc::Machine m{&host};
    auto d = std::make_unique<DataArea>(m);
    // Read before the hook goes in, so the check after quit has the earlier handler to compare
    // with.
    const pc::InterruptHandler bios = pc::interrupts::get_vector(m, 0x09);
    install_keyboard_hook(*d);
    // Starting in graphics mode 4 makes the mode 3 found below quit's own doing.
    pc::bios::set_video_mode(m, 4);
    EXPECT_EQ(Next::QUIT, quit(*d));
    EXPECT_EQ(3, pc::bios::video_mode(m));
    auto screen = pc::memory::screen(m);
    // 80 x 25 cells of two bytes, character then attribute: cell 1999 is bytes 3998 and 3999.
    for (size_t cell = 0; cell < 2000; ++cell) {
        ASSERT_EQ(' ', screen[cell * 2]);
        // 0x1F is background 1 (blue) with foreground 15 (bright white).
        ASSERT_EQ(0x1F, screen[cell * 2 + 1]);
    }
    // In text mode the low four bits are the border colour, here the same blue.
    EXPECT_EQ(1, m.cga.colour_select & 0x0F);
    EXPECT_EQ(0, m.cga.cursor_row[0]);
    EXPECT_EQ(0, m.cga.cursor_column[0]);
    EXPECT_EQ(bios, pc::interrupts::get_vector(m, 0x09));
    EXPECT_TRUE(m.dos.terminated);
    EXPECT_EQ(0, m.dos.exit_code);
}

}  // namespace
}  // namespace kibo
