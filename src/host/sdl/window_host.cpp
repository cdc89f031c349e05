// The SDL host's window, its waits and its picture.
#include "host/sdl/window_host.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "host/sdl/picture_fit.h"
#include "pc/bios/time.h"
#include "pc/keyboard_input.h"
#include "pc/machine.h"

namespace host::sdl {
namespace {

// Set by SIGINT, SIGTERM and SIGHUP; the next wait turns it into a close request.
volatile std::sig_atomic_t stop_signal = 0;

void on_stop_signal(int) { stop_signal = 1; }

void catch_stop_signals() {
    struct sigaction action{};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

// SDL's wait is woken by events only: sleeping in slices lets a signal be
// noticed within a slice.
constexpr uint64_t SLICE_US = 50'000;
constexpr uint64_t BLINK_FRAMES = 16;

// Starts SDL's video on a display a person can see. With no display SDL would
// settle for its invisible "offscreen" driver (and a Wayland probe would
// complain on stderr): unless the user names a driver, only the X server,
// Wayland when it is there, and the console's own are tried.
bool open_display() {
    const bool driver_named = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driver_named) {
        const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland,kmsdrm" : "x11,kmsdrm");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    if (invisible && !driver_named) {
        SDL_Quit();
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::open(const SdlOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!open_display()) {
        error = "no display to open a window on (use --headless for tests)";
        return nullptr;
    }
    std::unique_ptr<SdlHost> host(new SdlHost);
    host->kiosk_ = options.kiosk;
    host->fullscreen_ = options.fullscreen || options.kiosk;
    const int scale = std::max(1, options.scale);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (host->fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    host->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     320 * scale, 240 * scale, flags);
    if (host->window_ != nullptr) host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
    if (host->window_ != nullptr && host->renderer_ == nullptr)
        host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
    if (host->renderer_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;  // the destructor lets SDL go
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(host->window_)), &mode) == 0 &&
        mode.refresh_rate > 0)
        host->frame_us_ = uint64_t(1'000'000 / mode.refresh_rate);
    host->speaker_.open(options.mute);
    SDL_StartTextInput();
    catch_stop_signals();
    return host;
}

std::unique_ptr<pc::Host> open_window(const SdlOptions& options, std::string& error) {
    return SdlHost::open(options, error);
}

SdlHost::~SdlHost() { release(); }

void SdlHost::release() {
    if (released_) return;
    released_ = true;
    speaker_.close();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

uint64_t SdlHost::now_us() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return uint64_t(duration_cast<microseconds>(steady_clock::now() - start).count());
}

uint32_t time_of_day_ticks() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto since_second = std::chrono::duration_cast<std::chrono::microseconds>(
        now - std::chrono::system_clock::from_time_t(t));
    const uint64_t us = (uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 + uint64_t(local.tm_sec)) *
                            1'000'000 + uint64_t(std::max<int64_t>(0, since_second.count()));
    return uint32_t(pc::bios::ticks_in_us(us));
}

void SdlHost::wait(pc::Machine& m, pc::WaitReason, uint64_t deadline_us) {
    keys_sink_.machine = &m;
    SDL_Event first;
    bool have_first = false;
    for (;;) {
        bool input = handle_events(m, have_first ? &first : nullptr);
        if (stop_signal) {
            stop_signal = 0;
            pc::request_close(m);
            input = true;
        }
        const uint64_t now = now_us();
        const uint64_t picture_wake = update_picture(pc::display_snapshot(m), now);
        speaker_.idle(now);
        if (input || now >= deadline_us) return;
        const uint64_t until = std::min({deadline_us, picture_wake, now + SLICE_US});
        const int timeout_ms = int((until - now + 999) / 1000);
        have_first = SDL_WaitEventTimeout(&first, timeout_ms) == 1;
    }
}

// Handles one batch of events; true when input reached the machine.
bool SdlHost::handle_events(pc::Machine& m, SDL_Event* first) {
    bool close = false;
    auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            close = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) close = true;
            handle_window_event(e.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (keys_.on_key(e.key) == KeyAction::TOGGLE_FULLSCREEN && !kiosk_) toggle_fullscreen();
            break;
        case SDL_TEXTINPUT:
            keys_.on_text(e.text.text);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            texture_w_ = 0;  // make the texture again
            redraw_ = true;
            break;
        default:
            break;
        }
    };
    if (first != nullptr) handle(*first);
    SDL_Event polled;
    while (SDL_PollEvent(&polled) == 1) handle(polled);
    keys_.end_batch();
    // In a kiosk only QUIT (and the stop signals) end the program.
    close = close && !kiosk_;
    if (close) pc::request_close(m);
    return keys_.take_delivered() || close;
}

void SdlHost::handle_window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        redraw_ = true;
        break;
    default:
        break;
    }
}

void SdlHost::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    redraw_ = true;
}

// The text modes show a cursor where it stands on the screen.
bool SdlHost::cursor_blinks(const pc::DisplaySnapshot& d) {
    namespace layout = pc::cga::layout;
    if (layout::is_graphics(d.mode)) return false;
    return d.cursor_row < layout::CELL_ROWS && d.cursor_column < layout::text_columns(d.mode);
}

bool SdlHost::screen_changed(const pc::DisplaySnapshot& d) const {
    const Shown& s = *shown_;
    return s.changes != d.changes || s.mode != d.mode || s.colour_select != d.colour_select || s.page != d.page ||
           s.cursor_row != d.cursor_row || s.cursor_column != d.cursor_column ||
           s.cursor_on != (cursor_blinks(d) && cursor_on_) ||
           std::memcmp(s.memory.data(), d.memory.data(), s.memory.size()) != 0;
}

// Blinks the cursor and presents a changed screen, at most once a frame.
// Returns when the picture next needs the host.
uint64_t SdlHost::update_picture(const pc::DisplaySnapshot& display, uint64_t now) {
    uint64_t wake = UINT64_MAX;
    if (cursor_blinks(display)) {
        if (now >= next_blink_us_) {
            cursor_on_ = !cursor_on_;
            next_blink_us_ = now + BLINK_FRAMES * frame_us_;
        }
        wake = next_blink_us_;
    } else {
        cursor_on_ = true;  // a cursor that comes back shows at once
        next_blink_us_ = now + BLINK_FRAMES * frame_us_;
    }
    if (!redraw_ && !screen_changed(display)) return wake;
    const uint64_t due = last_present_us_ + frame_us_;
    if (now < due) return std::min(wake, due);
    present(display);
    last_present_us_ = now;
    return wake;
}

void SdlHost::present(const pc::DisplaySnapshot& display) {
    const bool cursor = cursor_blinks(display) && cursor_on_;
    pc::cga::render(display, image_, cursor);
    if (texture_ == nullptr || texture_w_ != image_.width || texture_h_ != image_.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, image_.width,
                                     image_.height);
        texture_w_ = image_.width;
        texture_h_ = image_.height;
    }
    argb_.resize(image_.pixels.size());
    for (size_t i = 0; i < argb_.size(); ++i) {
        const pc::cga::Rgb c = pc::cga::PALETTE[image_.pixels[i] & 15];
        argb_[i] = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    }
    if (texture_) SDL_UpdateTexture(texture_, nullptr, argb_.data(), image_.width * 4);
    const pc::cga::Rgb border = pc::cga::PALETTE[image_.border & 15];
    SDL_SetRenderDrawColor(renderer_, border.r, border.g, border.b, 255);
    SDL_RenderClear(renderer_);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const PictureRect r = fit_picture(out_w, out_h);
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);

    Shown& s = *shown_;
    std::memcpy(s.memory.data(), display.memory.data(), s.memory.size());
    s.mode = display.mode;
    s.colour_select = display.colour_select;
    s.page = display.page;
    s.cursor_row = display.cursor_row;
    s.cursor_column = display.cursor_column;
    s.changes = display.changes;
    s.cursor_on = cursor;
    redraw_ = false;
}

void SdlHost::speaker(pc::Machine&, double hz) { speaker_.set_hz(hz, now_us()); }

void SdlHost::shutdown(pc::Machine&, int) { release(); }

void SdlHost::MachineKeys::key(uint8_t scan, bool pressed, bool extended, bool has_character, uint8_t character,
                               bool suppress) {
    if (machine) pc::keyboard::host_key(*machine, scan, pressed, extended, has_character, character, suppress);
}

void SdlHost::MachineKeys::character(uint8_t character) {
    if (machine) pc::keyboard::host_character(*machine, character);
}

}  // namespace host::sdl
