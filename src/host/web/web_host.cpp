// SPDX-License-Identifier: GPL-3.0-or-later
// The web host's waits and its picture.
#include "host/web/web_host.h"

#include <algorithm>
#include <cmath>

#include "host/picture/changed_regions.h"
#include "host/web/page.h"
#include "pc/bios/time.h"
#include "pc/cga/screen_layout.h"
#include "pc/machine.h"

namespace host::web {
namespace {

WebHost* the_host = nullptr;

// The CGA blinks its cursor every 16 frames of its 60 a second.
constexpr uint64_t BLINK_US = 16 * 16'667;

uint64_t us_of_ms(double ms) { return ms <= 0 ? 0 : uint64_t(std::llround(ms * 1000)); }

}  // namespace

WebHost::WebHost() { the_host = this; }

WebHost::~WebHost() {
    if (the_host == this) the_host = nullptr;
}

WebHost* WebHost::current() { return the_host; }

uint64_t WebHost::now_us() { return us_of_ms(page::now_ms()); }

uint32_t time_of_day_ticks() {
    return uint32_t(pc::bios::ticks_in_us(us_of_ms(page::ms_since_midnight())) % pc::bios::TICKS_PER_DAY);
}

void WebHost::wait(pc::Machine& m, pc::WaitReason, uint64_t deadline_us) {
    machine_ = &m;
    sink_.machine = &m;
    for (;;) {
        const bool input = keys_.take_delivered() || keep_asked_;
        keep_asked_ = false;
        update_picture(pc::display_snapshot(m));
        const uint64_t now = now_us();
        if (input || now >= deadline_us) return;
        // Rounded up, so that a wake never comes before what it waits for.
        page::sleep(deadline_us == UINT64_MAX ? -1.0 : double(deadline_us - now + 999) / 1000.0);
    }
}

bool WebHost::cursor_drawn(const pc::DisplaySnapshot& d) const {
    namespace layout = pc::cga::layout;
    if (layout::is_graphics(d.mode)) return false;
    return d.cursor_row < layout::CELL_ROWS && d.cursor_column < layout::grid_columns(d.mode);
}

// Asks the page for a frame when the screen differs from the one it was
// last asked to draw; the same count of changes is the same screen. The
// cursor's blink is the page's to time (frame() says when), so a program
// waiting in a text screen is not woken for it.
void WebHost::update_picture(const pc::DisplaySnapshot& display) {
    if (asked_once_ && display.changes == asked_changes_) return;
    asked_once_ = true;
    asked_changes_ = display.changes;
    page::picture_changed();
}

// The screen as it is at the animation frame, which may be newer than the
// change that asked for it. Only the rectangle around what differs from the
// canvas goes to it (a cursor blink is one cell, a letter its own block).
double WebHost::frame() {
    if (machine_ == nullptr) return -1;
    const pc::DisplaySnapshot display = pc::display_snapshot(*machine_);
    const uint64_t now = now_us();
    const bool cursor = cursor_drawn(display);
    if (cursor && !cursor_shown_) blink_start_us_ = now;  // a cursor that comes shows at once
    cursor_shown_ = cursor;
    const uint64_t blinks = cursor ? (now - blink_start_us_) / BLINK_US : 0;
    const bool cursor_on = cursor && blinks % 2 == 0;
    if (!shown_.shows(display.changes, cursor_on)) {
        // A blink back to the picture before needs no drawing.
        if (!before_.shows(display.changes, cursor_on)) {
            pc::cga::render(display, before_.image, cursor_on);
            before_ = Picture{std::move(before_.image), true, display.changes, cursor_on};
        }
        std::swap(shown_, before_);
        const picture::Rect box = picture::changed_box(before_.image, shown_.image);
        if (!box.empty()) put_changed(box);
    }
    if (!cursor) return -1;
    return double(blink_start_us_ + (blinks + 1) * BLINK_US - now) / 1000.0;
}

void WebHost::put_changed(const picture::Rect& box) {
    const pc::cga::IndexedImage& shown = shown_.image;
    rgba_.resize(shown.pixels.size() * 4);
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            const size_t i = size_t(y) * size_t(shown.width) + size_t(x);
            const pc::cga::Rgb& c = pc::cga::colour_of(shown.pixels[i]);
            rgba_[i * 4] = c.r;
            rgba_[i * 4 + 1] = c.g;
            rgba_[i * 4 + 2] = c.b;
            rgba_[i * 4 + 3] = 0xFF;
        }
    }
    const pc::cga::Rgb& border = pc::cga::colour_of(shown.border);
    page::put_picture(rgba_.data(), shown.width, shown.height,
                      uint32_t(border.r) << 16 | uint32_t(border.g) << 8 | border.b, box);
}

// Before the program first waits and after it has ended the keys are the
// browser's. What reaches the machine is input the program sees when it
// next looks (the translator says whether anything did).
keys::DomKeyUse WebHost::key_down(std::string_view code, std::string_view key, keys::DomModifiers modifiers,
                                  bool repeat) {
    if (machine_ == nullptr) return keys::DomKeyUse::Browser;
    return keys_.key_down(code, key, modifiers, repeat);
}

keys::DomKeyUse WebHost::key_up(std::string_view code, std::string_view key) {
    if (machine_ == nullptr) return keys::DomKeyUse::Browser;
    return keys_.key_up(code, key);
}

void WebHost::text(std::string_view utf8) {
    if (machine_ != nullptr) keys_.text(utf8);
}

void WebHost::keyboard_lost() {
    if (machine_ != nullptr) keys_.release_all();
}

void WebHost::keep() {
    if (machine_ == nullptr) return;
    pc::request_keep(*machine_);
    keep_asked_ = true;
}

void WebHost::speaker(pc::Machine&, double hz) { page::tone(hz, page::now_ms()); }

// The last screen goes to the canvas at once; the machine goes away after
// this, so a frame the page still asks for finds none.
void WebHost::shutdown(pc::Machine&, int exit_code) {
    frame();
    machine_ = nullptr;
    sink_.machine = nullptr;
    page::ended(exit_code);
}

}  // namespace host::web
