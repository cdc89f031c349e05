// SPDX-License-Identifier: GPL-3.0-or-later
// The presentation screens' test fixture.
#include "presentation/screens_fixture.h"

#include <algorithm>

#include "support/story_machine.h"
#include "keyboard/keyboard_hook.h"
#include "pc/bios/keyboard_buffer.h"
#include "pc/bios/video.h"
#include "pc/cga/screen_layout.h"
#include "pc/hw/ports.h"
#include "pc/memory.h"
#include "drawing/pictures.h"
#include "drawing/screen.h"
#include "state/language.h"

namespace kibo::testing {

// Four pixels share a byte, two bits each, so the byte is shifted until the wanted pixel is in the
// low bits and masked to 0 to 3.
uint8_t pixel(const std::vector<uint8_t>& memory, int x, int y) {
    const size_t at = pc::cga::layout::graphics_offset(unsigned(x), unsigned(y));
    return uint8_t((memory[at] >> pc::cga::layout::pixel_shift(unsigned(x))) & 3);
}

bool bar_under(const std::vector<uint8_t>& memory, int row, int column) {
    for (int y = row * 8 + 16; y <= row * 8 + 18; ++y)
        for (int x = column * 8; x < column * 8 + 16; ++x)
            if (pixel(memory, x, y) != 2) return false;
    return true;
}

// May be called again within a test; the host is not reset here, so such tests assign a new
// FakeHost first and this hooks it up again.
void ScreensTest::start(uint32_t boot_ticks) {
    changes.clear();
    host.on_speaker = [this](pc::Machine& m, double hz) {
        // The tick comes from the host's running clock, not the time-of-day count, so it does not
        // fall back to 0 at midnight.
        changes.push_back({pc::bios::ticks_in_us(host.now), hz, {}, {}});
        // Tested at each change, so a test can still turn it off after SetUp has called start().
        if (!keep_screens) return;
        auto screen = pc::memory::screen(m);
        changes.back().screen = screen_rows(m);
        changes.back().memory.assign(screen.begin(), screen.end());
    };
    pc::MachineConfig config = support::story_machine(dir.path());
    config.boot_ticks = boot_ticks;
    machine = std::make_unique<pc::Machine>(&host, config);
    area = std::make_unique<DataArea>(*machine);
    install_keyboard_hook(*area);
    pc::bios::set_video_mode(*machine, pc::bios::MODE_GRAPHICS);
    apply_colour_scheme(*area);
    expand_big_font(*area);
}

std::vector<uint8_t> ScreensTest::memory() const {
    auto screen = pc::memory::screen(*machine);
    return {screen.begin(), screen.end()};
}

// Looks at raw bytes, so one leftover pixel of another colour than 0 is enough to fail it.
bool ScreensTest::screen_clear() const {
    auto screen = pc::memory::screen(*machine);
    return std::all_of(screen.begin(), screen.end(), [](uint8_t b) { return b == 0; });
}

bool ScreensTest::speaker_gate_open() {
    return (pc::ports::in(*machine, pc::ports::SYSTEM_CONTROL) & pc::ports::SPEAKER_GATE) != 0;
}

bool ScreensTest::key_buffer_empty() {
    // A key test with nothing waiting lets time pass: the test's own look
    // must not move the clock, so the buffer is read directly.
    return pc::bios::key_buffer::empty(*machine);
}

}  // namespace kibo::testing
