// SPDX-License-Identifier: GPL-3.0-or-later
// The choice picker: where its marker lies, how it steps, and what it returns.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/fake_host.h"
#include "pc/bios/video.h"
#include "pc/memory.h"
#include "keyboard/keyboard_hook.h"
#include "state/data_area.h"
#include "shell/picker.h"

namespace kibo {
namespace {

constexpr uint8_t SCAN_ENTER = 0x1C, SCAN_SPACE = 0x39, SCAN_ESC = 0x01, SCAN_A = 0x1E;
constexpr uint8_t SCAN_UP = 0x48, SCAN_DOWN = 0x50, SCAN_LEFT = 0x4B, SCAN_RIGHT = 0x4D, SCAN_F1 = 0x3B;

struct Rect {
    int x0, x1, y0, y1;
};

class PickerTest : public ::testing::Test {
protected:
    testing::FakeHost host;
    pc::Machine m{&host};
    std::unique_ptr<DataArea> d = std::make_unique<DataArea>(m);

    void SetUp() override {
        install_keyboard_hook(*d);
        pc::bios::set_video_mode(m, 4);
    }
    uint8_t pixel(int x, int y) const {
        const uint8_t byte = pc::memory::screen(m)[size_t((y % 2) * 8192 + (y / 2) * 80 + x / 4)];
        return uint8_t((byte >> (6 - 2 * (x % 4))) & 3);
    }
    // Every pixel of value 2 on the screen lies in `r`, and all of `r` is 2.
    void expect_marker_at(Rect r) {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const bool inside = x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
                ASSERT_EQ(inside, pixel(x, y) == 2) << "pixel " << x << "," << y;
            }
    }
    void check_marker(Rect r) {
        host.at_next_wait([this, r](pc::Machine&) { expect_marker_at(r); });
    }
};

// The marker rectangles of the main menu, in choice order.
const std::vector<Rect> MAIN_MENU_MARKERS{{44, 59, 82, 84},   {44, 59, 122, 124},  {44, 59, 162, 164},
                                         {220, 235, 82, 84}, {220, 235, 122, 124}, {220, 235, 162, 164}};

TEST_F(PickerTest, MainMenuWalksTheRingOverEveryDash) {
    check_marker(MAIN_MENU_MARKERS[0]);
    for (size_t i = 1; i <= 6; ++i) {
        host.tap(i % 2 ? SCAN_DOWN : SCAN_SPACE, i % 2 == 1);
        check_marker(MAIN_MENU_MARKERS[i % 6]);
    }
    host.tap(SCAN_UP, true);
    check_marker(MAIN_MENU_MARKERS[5]);
    host.tap(SCAN_ENTER);
    EXPECT_EQ(5, chosen_index(pick_choice(*d, MAIN_MENU_PICKER, 0)));
}

TEST_F(PickerTest, MainMenuIgnoresEscArrowsSidewaysLettersAndFunctionKeys) {
    for (uint8_t scan : {SCAN_ESC, SCAN_A, SCAN_F1}) host.tap(scan);
    host.tap(SCAN_LEFT, true);
    host.tap(SCAN_RIGHT, true);
    check_marker(MAIN_MENU_MARKERS[1]);
    host.tap(SCAN_ENTER);
    EXPECT_EQ(1, chosen_index(pick_choice(*d, MAIN_MENU_PICKER, 1)));
}

TEST_F(PickerTest, StepPutsBackThePixelsUnderTheOldMarker) {
    auto screen = pc::memory::screen(m);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint8_t((i * 7) & 0x55);
    const std::vector<uint8_t> before(screen.begin(), screen.end());
    host.tap(SCAN_SPACE);
    host.at_next_wait([&](pc::Machine&) {
        // Only the new marker's rectangle differs from the picture before.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const Rect r = MAIN_MENU_MARKERS[1];
                if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) continue;
                const size_t at = size_t((y % 2) * 8192 + (y / 2) * 80 + x / 4);
                ASSERT_EQ(before[at], screen[at]) << x << "," << y;
            }
    });
    host.tap(SCAN_ENTER);
    EXPECT_EQ(1, chosen_index(pick_choice(*d, MAIN_MENU_PICKER, 0)));
}

struct TwoWayCase {
    const ChoicePicker* picker;
    Rect first, second;
};

TEST_F(PickerTest, TwoWayPickersToggleWithSpaceUpAndDown) {
    for (const TwoWayCase c : {TwoWayCase{&NEW_OLD_PICKER, {140, 155, 98, 100}, {140, 155, 138, 140}},
                               TwoWayCase{&LETTER_SIZE_PICKER, {136, 151, 82, 84}, {136, 151, 110, 112}},
                               TwoWayCase{&NO_YES_PICKER, {140, 155, 122, 124}, {140, 155, 138, 140}}}) {
        pc::bios::set_video_mode(m, 4);
        host.at_next_wait([](pc::Machine&) {});  // taken by the release wait
        check_marker(c.first);
        host.tap(SCAN_SPACE);
        check_marker(c.second);
        host.tap(SCAN_UP, true);
        check_marker(c.first);
        host.tap(SCAN_DOWN, true);
        check_marker(c.second);
        host.tap(SCAN_ENTER);
        EXPECT_EQ(1, chosen_index(pick_choice(*d, *c.picker, 0)));
    }
}

TEST_F(PickerTest, EscCancelsATwoWayPickerAndTheDrawPosComesBack) {
    d->screen.draw_pos = {123, 45};
    host.tap(SCAN_ESC);
    EXPECT_EQ(PickResult::CANCELLED, pick_choice(*d, NO_YES_PICKER, 0));
    EXPECT_EQ((DrawPos{123, 45}), d->screen.draw_pos);
    host.tap(SCAN_ENTER);
    EXPECT_EQ(1, chosen_index(pick_choice(*d, NEW_OLD_PICKER, 1)));
    EXPECT_EQ((DrawPos{123, 45}), d->screen.draw_pos);
}

TEST_F(PickerTest, TheEnterStillHeldFromTheLastScreenChoosesNothing) {
    // Enter went down on the screen before and is still held: its repeats are
    // thrown away, and only a fresh Enter after the release chooses.
    pc::keyboard::host_key(m, SCAN_ENTER, true);
    host.at_next_wait([this](pc::Machine&) { host.now += 1'500'000; });
    host.release(SCAN_ENTER);
    host.tap(SCAN_SPACE);
    host.tap(SCAN_ENTER);
    EXPECT_EQ(1, chosen_index(pick_choice(*d, NEW_OLD_PICKER, 0)));
}

TEST_F(PickerTest, HoldingDownWalksTheMenuAgainAndAgain) {
    // Held for 1.2 s from the picker's start: the press and 8 typematic
    // repeats (after 500 ms, then 10.9 a second) are 9 steps, once round the
    // ring of six and three on.
    host.key_at(0, SCAN_DOWN, true, true);
    host.key_at(1'200'000, SCAN_DOWN, false, true);
    host.key(SCAN_ENTER);
    EXPECT_EQ(3, chosen_index(pick_choice(*d, MAIN_MENU_PICKER, 0)));
}

}  // namespace
}  // namespace kibo
