// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host's window, its waits and its picture. The host sleeps in SDL's
// wait until the earliest moment something can change, and presents only
// what changed since the picture it last showed.
#include "host/sdl/window_host.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "host/sdl/changed_regions.h"
#include "host/sdl/picture_fit.h"
#include "host/sdl/window_icon.h"
#include "pc/bios/time.h"
#include "pc/machine.h"

namespace host::sdl {
namespace {

// SIGINT and SIGTERM are SDL's: its handlers turn them into a quit event,
// and because a signal interrupts SDL's wait, the event wakes a sleeping host
// at once. SIGHUP is sent on as SIGTERM. Without SDL's handlers (the user's
// SDL_NO_SIGNAL_HANDLERS) ours only set a flag, seen at the next wake.
volatile std::sig_atomic_t stop_signal = 0;
bool sdl_takes_sigterm = false;

void on_stop_signal(int signal) {
    stop_signal = 1;
    if (signal == SIGHUP && sdl_takes_sigterm) kill(getpid(), SIGTERM);
}

// Before SDL starts: SDL takes a signal only while it has no handler.
void hand_stop_signals_to_sdl() {
    for (int s : {SIGINT, SIGTERM}) std::signal(s, SIG_DFL);
}

// After SDL has started.
void catch_stop_signals() {
    struct sigaction current{};
    sigaction(SIGTERM, nullptr, &current);
    sdl_takes_sigterm = current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
    struct sigaction action{};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
    if (!sdl_takes_sigterm)
        for (int s : {SIGINT, SIGTERM}) sigaction(s, &action, nullptr);
}

// The CGA blinks its cursor every 16 frames.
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

// SDL's wait takes milliseconds, -1 for no end; rounded up so that a wake
// never comes before what it waits for.
int timeout_ms(uint64_t now, uint64_t until) {
    if (until == UINT64_MAX) return -1;
    if (until <= now) return 0;
    return int(std::min<uint64_t>((until - now + 999) / 1000, INT_MAX));
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::open(const SdlOptions& options, std::string& error) {
    // A window surface is then the window system's own (on X11 shared memory
    // with the server), never a texture of a renderer that SDL starts for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    hand_stop_signals_to_sdl();
    forgive_wakeups_after_the_window();
    if (!open_display()) {
        error = NO_DISPLAY;
        return nullptr;
    }
    catch_stop_signals();
    std::unique_ptr<SdlHost> host(new SdlHost);
    // In a kiosk SDL's quit event must mean a stop signal only, not the
    // window's close request as well.
    host->kiosk_ = options.kiosk;
    if (options.kiosk) SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    const int scale = std::max(1, options.scale);
    // Hidden until it is full screen, if it is to be, so that it opens once.
    host->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     MIN_WINDOW_W * scale, MIN_WINDOW_H * scale,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (host->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;  // the destructor lets SDL go
    }
    SDL_SetWindowMinimumSize(host->window_, MIN_WINDOW_W, MIN_WINDOW_H);
    set_window_icon(host->window_, options.icon_png);
    host->window_manager_ = has_window_manager(host->window_);
    if (!host->open_presenter(options.renderer, error)) return nullptr;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(host->window_)), &mode) == 0 &&
        mode.refresh_rate > 0)
        host->frame_us_ = uint64_t(1'000'000 / mode.refresh_rate);
    if (options.fullscreen || options.kiosk) host->set_fullscreen(true);
    SDL_ShowWindow(host->window_);
    // While the kiosk has the focus its keys are its own: the window
    // manager's shortcuts (the desktop, the next window, close) do not reach it.
    if (options.kiosk) SDL_SetWindowKeyboardGrab(host->window_, SDL_TRUE);
    host->speaker_.open(options.mute);
    // The mouse has no part in the program: its events would only wake the host.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
        SDL_EventState(type, SDL_IGNORE);
    SDL_StartTextInput();
    return host;
}

// The surface first unless the GPU is asked for; either gives way to the other.
bool SdlHost::open_presenter(Renderer choice, std::string& error) {
    std::string gpu_error = "no window surface";
    if (choice != Renderer::Gpu) presenter_ = open_surface_presenter(window_);
    if (!presenter_) presenter_ = open_gpu_presenter(window_, gpu_error);
    if (!presenter_ && choice == Renderer::Gpu) presenter_ = open_surface_presenter(window_);
    if (!presenter_) error = "cannot draw in the window: " + gpu_error;
    return presenter_ != nullptr;
}

std::unique_ptr<pc::Host> open_window(const SdlOptions& options, std::string& error) {
    return SdlHost::open(options, error);
}

SdlHost::~SdlHost() { release(); }

void SdlHost::release() {
    if (released_) return;
    released_ = true;
    speaker_.close();
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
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
        // Nothing else can change before the earliest of these: the program's
        // own deadline (the tick it waits for, a key's repeat), the picture's
        // (a cursor blink, a frame held back) and the speaker's.
        const uint64_t until = std::min({deadline_us, picture_wake, speaker_.next_change_us()});
        have_first = SDL_WaitEventTimeout(&first, timeout_ms(now, until)) == 1;
    }
}

// Handles one batch of events; true when input reached the machine.
bool SdlHost::handle_events(pc::Machine& m, SDL_Event* first) {
    bool quit = false, close = false;
    auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:  // a stop signal, or the last window closed
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) close = true;
            handle_window_event(e.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (keys_.on_key(e.key) == KeyAction::TOGGLE_FULLSCREEN && !kiosk_) set_fullscreen(!fullscreen_);
            break;
        case SDL_TEXTINPUT:
            keys_.on_text(e.text.text);
            break;
        case SDL_RENDER_DEVICE_RESET:
            presenter_->device_reset();
            redraw_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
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
    // In a kiosk the window's close request does nothing: only QUIT and the
    // stop signals end the program.
    close = quit || (close && !kiosk_);
    if (close) pc::request_close(m);
    return keys_.take_delivered() || close;
}

void SdlHost::handle_window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        size_known_ = false;
        redraw_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        redraw_ = true;
        break;
    default:
        break;
    }
    if (kiosk_ && window_manager_) hold_the_screen(e);
}

// A window manager can hide the kiosk (its desktop shown), minimise it, take
// its full screen away or put another window over it: each time it takes the
// screen back, so that a child cannot leave it.
void SdlHost::hold_the_screen(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (x11_take_the_screen_back(window_)) size_known_ = false;
        break;
    default:
        break;
    }
}

// What the window really measures, asked again after every change: SDL's
// own figure can be the full screen's while the window kept its size.
WindowSize SdlHost::window_size() {
    if (size_known_) return size_;
    if (const auto real = x11_window_size(window_))
        size_ = *real;
    else
        SDL_GetWindowSizeInPixels(window_, &size_.w, &size_.h);
    size_known_ = true;
    return size_;
}

// With no window manager nobody carries out a full-screen request: the
// window itself is moved over the whole screen, and put back afterwards.
void SdlHost::set_fullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    size_known_ = false;
    redraw_ = true;
    if (window_manager_) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    if (on) {
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
    } else if (windowed_.w > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

// The text modes show a cursor where it stands on the screen; one moved off
// the screen is hidden.
bool SdlHost::cursor_shown(const pc::DisplaySnapshot& d) {
    namespace layout = pc::cga::layout;
    if (layout::is_graphics(d.mode)) return false;
    return d.cursor_row < layout::CELL_ROWS && d.cursor_column < layout::grid_columns(d.mode);
}

// Moves the blink on; returns when it next changes, UINT64_MAX with no cursor.
uint64_t SdlHost::blink(const pc::DisplaySnapshot& display, uint64_t now) {
    const uint64_t period = BLINK_FRAMES * frame_us_;
    if (!cursor_shown(display)) {
        cursor_on_ = true;  // a cursor that comes back shows at once
        next_blink_us_ = now + period;
        return UINT64_MAX;
    }
    if (now >= next_blink_us_) {
        cursor_on_ = !cursor_on_;
        next_blink_us_ = now + period;
    }
    return next_blink_us_;
}

// Blinks the cursor and presents a changed screen, at most once a frame.
// Returns when the picture next needs the host; UINT64_MAX when only the
// program or the person can change it.
uint64_t SdlHost::update_picture(const pc::DisplaySnapshot& display, uint64_t now) {
    const uint64_t wake = blink(display, now);
    const bool cursor = cursor_shown(display) && cursor_on_;
    // The same count of changes is the same screen: only the cursor can differ.
    if (shown_once_ && !redraw_ && display.changes == shown_changes_ && cursor == shown_cursor_) return wake;
    const uint64_t due = last_present_us_ + frame_us_;
    if (shown_once_ && now < due) return std::min(wake, due);
    present(display, cursor);
    last_present_us_ = now;
    return wake;
}

void SdlHost::present(const pc::DisplaySnapshot& display, bool cursor) {
    // A blink goes back to the picture shown before the last: it is still at hand.
    const bool at_hand = next_holds_ && next_changes_ == display.changes && next_cursor_ == cursor;
    if (!at_hand) pc::cga::render(display, next_, cursor);
    const bool whole = redraw_ || !shown_once_;
    const std::vector<Rect> changed = whole ? std::vector<Rect>{} : changed_regions(shown_, next_);
    const WindowSize size = window_size();
    presenter_->show(next_, changed, whole, size.w, size.h);
    std::swap(shown_, next_);
    next_holds_ = shown_once_;
    next_changes_ = shown_changes_;
    next_cursor_ = shown_cursor_;
    shown_changes_ = display.changes;
    shown_cursor_ = cursor;
    shown_once_ = true;
    redraw_ = false;
}

void SdlHost::speaker(pc::Machine&, double hz) { speaker_.set_hz(hz, now_us()); }

void SdlHost::shutdown(pc::Machine&, int) { release(); }

}  // namespace host::sdl
