// SPDX-License-Identifier: GPL-3.0-or-later
// The web host: the PC in a browser page. The page script (page/kibo-page.js)
// is its other half: it hears the keys and the page's comings and goings,
// draws the canvas and plays the sound. The host waits where the platform
// waits, suspended until input comes or the time it waits for (never a busy
// loop, never a timer with nothing to do), and hands the page the picture
// only when it changed, drawn at the next animation frame. Keys go through
// the key table and translation every host shares (host/keys).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/keys/dom_keys.h"
#include "host/web/page.h"
#include "pc/cga/render.h"
#include "pc/display.h"
#include "pc/host.h"

namespace host::web {

class WebHost final : public pc::Host {
public:
    WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;
    ~WebHost() override;

    uint64_t now_us() override;
    void wait(pc::Machine& m, pc::WaitReason reason, uint64_t deadline_us) override;
    void speaker(pc::Machine& m, double hz) override;
    void shutdown(pc::Machine& m, int exit_code) override;

    // What the page tells the host (through exports.cpp). Input reaches the
    // machine at once (the program is waiting: the page runs only then);
    // the page then wakes the program.
    // Draws the picture; returns the milliseconds until the text cursor
    // next blinks, or a negative number when no cursor shows.
    double frame();
    keys::DomKeyUse key_down(std::string_view code, std::string_view key, keys::DomModifiers modifiers, bool repeat);
    keys::DomKeyUse key_up(std::string_view code, std::string_view key);
    void text(std::string_view utf8);
    void keyboard_lost();
    void keep();

    // The host the page's calls go to; null before one is made.
    static WebHost* current();

private:
    pc::Machine* machine_ = nullptr;  // the machine of the last wait
    keys::MachineKeys sink_;
    keys::DomKeyTranslator keys_{sink_};
    bool keep_asked_ = false;  // since the program last looked

    // The picture: what the page was last asked to draw.
    bool asked_once_ = false;
    uint32_t asked_changes_ = 0;
    bool cursor_shown_ = false;     // the text cursor was on the last frame's screen
    uint64_t blink_start_us_ = 0;   // when it came: it blinks from then on
    // The picture the canvas has, and the one before it, which a cursor
    // blink goes back to: each with the screen it shows (its count of
    // changes and the cursor's phase).
    struct Picture {
        pc::cga::IndexedImage image;
        bool made = false;
        uint32_t changes = 0;
        bool cursor = false;
        bool shows(uint32_t c, bool on) const { return made && changes == c && cursor == on; }
    };
    Picture shown_, before_;
    std::vector<uint8_t> rgba_;            // the canvas's picture as RGBA

    bool cursor_drawn(const pc::DisplaySnapshot& display) const;
    void update_picture(const pc::DisplaySnapshot& display);
    void put_changed(const picture::Rect& box);
};

// The time of day on the computer's clock, in ticks since midnight.
uint32_t time_of_day_ticks();

}  // namespace host::web
