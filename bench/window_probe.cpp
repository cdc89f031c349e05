// SPDX-License-Identifier: GPL-3.0-or-later
// Times the window as the X server sees it, for scripts/bench-window: the
// X server's damage reports say when pixels reach the screen.
//   kibo_window_probe first-frame NAME COMMAND...
//       starts COMMAND and prints its pid, then the milliseconds from the
//       start to the mapping of its window named NAME and to the first picture drawn in it
//       (drawing that leaves more than one colour in the window); COMMAND
//       is left running.
//   kibo_window_probe key-to-screen WINDOW KEYSYM COUNT
//       presses and releases KEYSYM (an X key name, such as "a") COUNT times
//       through the XTEST extension, and prints the milliseconds from each
//       press to the first drawing after it, and their median, least and most.
// Nothing else may draw on the display meanwhile (no window manager, no
// other program).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Display_ {
    Display* x = nullptr;
    int damage_event = 0;
    Damage damage = 0;
};

// Damage on the root window reports drawing anywhere on the screen.
bool open_display(Display_& d) {
    d.x = XOpenDisplay(nullptr);
    if (d.x == nullptr) {
        std::fprintf(stderr, "window probe: no X display\n");
        return false;
    }
    int error_base = 0;
    if (!XDamageQueryExtension(d.x, &d.damage_event, &error_base)) {
        std::fprintf(stderr, "window probe: the X server has no DAMAGE extension\n");
        return false;
    }
    d.damage = XDamageCreate(d.x, XDefaultRootWindow(d.x), XDamageReportRawRectangles);
    XSync(d.x, False);
    return true;
}

// The next event within `timeout_ms`; false when none came.
bool next_event(Display* x, XEvent& e, int timeout_ms) {
    const auto start = Clock::now();
    while (XPending(x) == 0) {
        const int left = timeout_ms - int(ms_since(start));
        if (left <= 0) return false;
        pollfd p{XConnectionNumber(x), POLLIN, 0};
        poll(&p, 1, left);
    }
    XNextEvent(x, &e);
    return true;
}

bool is_damage(const Display_& d, const XEvent& e) { return e.type == d.damage_event + XDamageNotify; }

// Whether the window holds a picture: more than one colour (a window drawn
// in one colour, or not yet drawn, is not the program's screen).
bool shows_a_picture(Display* x, ::Window window) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(x, window, &a) == 0 || a.width <= 0 || a.height <= 0) return false;
    XImage* image = XGetImage(x, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool two = false;
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < a.height && !two; y += 3)
        for (int x0 = 0; x0 < a.width && !two; x0 += 3) two = XGetPixel(image, x0, y) != first;
    XDestroyImage(image);
    return two;
}

// Whether the window is the one named `name` (it may be gone already).
bool is_named(Display* x, ::Window window, const char* name) {
    char* fetched = nullptr;
    if (XFetchName(x, window, &fetched) == 0 || fetched == nullptr) return false;
    const bool same = std::strcmp(fetched, name) == 0;
    XFree(fetched);
    return same;
}

// Windows that come and go while the probe asks about them are no fault.
int ignore_error(Display*, XErrorEvent*) { return 0; }

int first_frame(const char* window_name, char** command) {
    Display_ d;
    if (!open_display(d)) return 2;
    XSetErrorHandler(ignore_error);
    XSelectInput(d.x, XDefaultRootWindow(d.x), SubstructureNotifyMask);
    XSync(d.x, False);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);  // the probe's output ends with the probe
        execvp(command[0], command);
        std::_Exit(127);
    }
    std::printf("pid %d\n", int(pid));
    double mapped_ms = -1;
    ::Window mapped = 0;
    XEvent e;
    while (next_event(d.x, e, 30'000)) {
        const double at_ms = ms_since(start);  // before the probe's own work on the event
        if (e.type == MapNotify && is_named(d.x, e.xmap.window, window_name)) {  // the last window of that name
            mapped_ms = at_ms;
            mapped = e.xmap.window;
        }
        if (is_damage(d, e) && mapped_ms >= 0 && shows_a_picture(d.x, mapped)) {
            std::printf("mapped_ms %.1f\nfirst_frame_ms %.1f\n", mapped_ms, at_ms);
            return 0;
        }
    }
    std::fprintf(stderr, "window probe: no picture within 30 s\n");
    return 1;
}

// Takes every event that has come; returns whether any was drawing.
bool drain(const Display_& d) {
    bool drawn = false;
    XEvent e;
    while (next_event(d.x, e, 0)) drawn = drawn || is_damage(d, e);
    return drawn;
}

int key_to_screen(const char* window_id, const char* keysym_name, int count) {
    Display_ d;
    if (!open_display(d)) return 2;
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d.x, &event_base, &error_base, &major, &minor)) {
        std::fprintf(stderr, "window probe: the X server has no XTEST extension\n");
        return 2;
    }
    const ::Window window = ::Window(std::strtoul(window_id, nullptr, 0));
    XSetInputFocus(d.x, window, RevertToPointerRoot, CurrentTime);
    const KeyCode key = XKeysymToKeycode(d.x, XStringToKeysym(keysym_name));
    if (key == 0) {
        std::fprintf(stderr, "window probe: no key for %s\n", keysym_name);
        return 2;
    }
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        usleep(150'000);  // the last letter long drawn, and no repeat
        drain(d);
        const auto pressed = Clock::now();
        XTestFakeKeyEvent(d.x, key, True, CurrentTime);
        XFlush(d.x);
        XEvent e;
        bool drawn = false;
        while (!drawn && next_event(d.x, e, 1000)) drawn = is_damage(d, e);
        if (drawn) times.push_back(ms_since(pressed));
        XTestFakeKeyEvent(d.x, key, False, CurrentTime);
        XFlush(d.x);
        if (!drawn) std::fprintf(stderr, "window probe: press %d drew nothing within a second\n", i + 1);
    }
    if (times.empty()) return 1;
    for (double t : times) std::printf("%.2f ", t);
    std::sort(times.begin(), times.end());
    std::printf("\nmedian_ms %.2f\nleast_ms %.2f\nmost_ms %.2f\n", times[times.size() / 2], times.front(), times.back());
    return times.size() == size_t(count) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "first-frame" && argc > 3) return first_frame(argv[2], argv + 3);
    if (mode == "key-to-screen" && argc == 5) return key_to_screen(argv[2], argv[3], std::atoi(argv[4]));
    std::fprintf(stderr, "usage: %s first-frame NAME COMMAND... | key-to-screen WINDOW KEYSYM COUNT\n", argv[0]);
    return 2;
}
