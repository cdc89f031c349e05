// The web host's waits and its picture.
#include "host/web/web_host.h"

#include <algorithm>
#include <cmath>

#include "host/web/page.h"
#include "pc/bios/time.h"
#include "pc/cga/screen_layout.h"
#include "pc/keyboard_input.h"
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
        const bool input = input_;
        input_ = false;
        const uint64_t now = now_us();
        const uint64_t picture_wake = update_picture(pc::display_snapshot(m), now);
        if (input || now >= deadline_us) return;
        const uint64_t until = std::min(deadline_us, picture_wake);
        // Rounded up, so that a wake never comes before what it waits for.
        page::sleep(until == UINT64_MAX ? -1.0 : double(until - now + 999) / 1000.0);
    }
}

bool WebHost::cursor_drawn(const pc::DisplaySnapshot& d) const {
    namespace layout = pc::cga::layout;
    if (layout::is_graphics(d.mode)) return false;
    return d.cursor_row < layout::CELL_ROWS && d.cursor_column < layout::text_columns(d.mode);
}

// Moves the blink on; returns when it next changes, UINT64_MAX with no cursor.
uint64_t WebHost::blink(const pc::DisplaySnapshot& display, uint64_t now) {
    if (!cursor_drawn(display)) {
        cursor_on_ = true;  // a cursor that comes back shows at once
        next_blink_us_ = now + BLINK_US;
        return UINT64_MAX;
    }
    if (now >= next_blink_us_) {
        cursor_on_ = !cursor_on_;
        next_blink_us_ = now + BLINK_US;
    }
    return next_blink_us_;
}

// Asks the page for a frame when the picture differs from the one it was
// last asked to draw; the same count of changes is the same screen.
uint64_t WebHost::update_picture(const pc::DisplaySnapshot& display, uint64_t now) {
    const uint64_t wake = blink(display, now);
    const bool cursor = cursor_drawn(display) && cursor_on_;
    if (asked_once_ && display.changes == asked_changes_ && cursor == asked_cursor_) return wake;
    asked_once_ = true;
    asked_changes_ = display.changes;
    asked_cursor_ = cursor;
    page::picture_changed();
    return wake;
}

// The screen as it is at the animation frame, which may be newer than the
// change that asked for it.
void WebHost::frame() {
    if (machine_ == nullptr) return;
    const pc::DisplaySnapshot display = pc::display_snapshot(*machine_);
    pc::cga::render(display, image_, cursor_drawn(display) && cursor_on_);
    rgba_.resize(image_.pixels.size() * 4);
    for (size_t i = 0; i < image_.pixels.size(); ++i) {
        const pc::cga::Rgb& c = pc::cga::colour_of(image_.pixels[i]);
        rgba_[i * 4] = c.r;
        rgba_[i * 4 + 1] = c.g;
        rgba_[i * 4 + 2] = c.b;
        rgba_[i * 4 + 3] = 0xFF;
    }
    const pc::cga::Rgb& border = pc::cga::colour_of(image_.border);
    page::put_picture(rgba_.data(), image_.width, image_.height,
                      uint32_t(border.r) << 16 | uint32_t(border.g) << 8 | border.b);
}

keys::DomKeyUse WebHost::key_down(std::string_view code, std::string_view key, keys::DomModifiers modifiers,
                                  bool repeat) {
    if (sink_.machine == nullptr || ended_) return keys::DomKeyUse::Browser;
    const keys::DomKeyUse use = keys_.key_down(code, key, modifiers, repeat);
    input_ = keys_.take_delivered() || input_;
    return use;
}

keys::DomKeyUse WebHost::key_up(std::string_view code, std::string_view key) {
    if (sink_.machine == nullptr || ended_) return keys::DomKeyUse::Browser;
    const keys::DomKeyUse use = keys_.key_up(code, key);
    input_ = keys_.take_delivered() || input_;
    return use;
}

void WebHost::text(std::string_view utf8) {
    if (sink_.machine == nullptr || ended_) return;
    keys_.text(utf8);
    input_ = keys_.take_delivered() || input_;
}

void WebHost::keyboard_lost() {
    if (sink_.machine == nullptr || ended_) return;
    keys_.release_all();
    input_ = keys_.take_delivered() || input_;
}

void WebHost::keep() {
    if (machine_ == nullptr || ended_) return;
    pc::request_keep(*machine_);
    input_ = true;
}

void WebHost::speaker(pc::Machine&, double hz) { page::tone(hz, page::now_ms()); }

void WebHost::shutdown(pc::Machine&, int exit_code) {
    ended_ = true;
    frame();  // the last screen
    page::ended(exit_code);
}

void WebHost::MachineKeys::key(keys::PcKey key, bool pressed, bool has_character, uint8_t character, bool suppress) {
    if (machine) pc::keyboard::host_key(*machine, key.scan, pressed, key.extended, has_character, character, suppress);
}

void WebHost::MachineKeys::character(uint8_t character) {
    if (machine) pc::keyboard::host_character(*machine, character);
}

}  // namespace host::web
