// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests wait for, told by the X server rather than guessed
// from time: its DAMAGE extension reports each drawing in the window.
//   window_watch keys WINDOW KEY...
//       presses each KEY (`xdotool key KEY`) once the window has drawn what
//       the key before it did, as a person looks before the next key. A KEY
//       written ~KEY draws nothing (a dead key, a key the screen ignores, a
//       key that ends the program) and is not waited for.
//   window_watch picture WINDOW HEADLESS.ppm RRGGBB [--centres] [--keep FILE]
//       until the window shows the headless screenshot (support/
//       picture_compare.h): takes the window's picture, and after each one
//       that does not agree, the next once the window has drawn again (a
//       picture taken while the window was drawing, a cursor caught in its
//       blink). --keep writes the last picture taken to FILE when none agreed.
//   window_watch shown WINDOW
//       until the window is shown with a picture in it.
// Each waits at most 10 s for the window to draw. Exit 0; 1 when the window
// drew nothing within that time after a key, or never showed the picture
// (what differed on standard error); 2 on a fault.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/picture_compare.h"

namespace {

using Clock = std::chrono::steady_clock;
using kibo::testing::Image;

constexpr auto DRAWING_WAIT = std::chrono::seconds(10);

int ignore_error(Display*, XErrorEvent*) { return 0; }

// The window, and the drawing in it since the last take().
class Watch {
public:
    bool open(const char* window_id) {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) return say("no X display");
        int error_base = 0;
        if (!XDamageQueryExtension(display_, &damage_event_, &error_base)) return say("no DAMAGE extension");
        window_ = static_cast<::Window>(std::strtoul(window_id, nullptr, 0));
        XSetErrorHandler(ignore_error);  // a window that goes is told by the waits, not by an error
        XDamageCreate(display_, window_, XDamageReportRawRectangles);
        XSync(display_, False);
        return true;
    }

    // Waits until the window is shown with a picture in it (more than one
    // colour: a window not drawn yet, or cleared, is not the program's screen).
    bool shown_by(Clock::time_point until) {
        XSelectInput(display_, window_, StructureNotifyMask);
        for (;;) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(display_, window_, &a) != 0 && a.map_state == IsViewable) {
                const Image now = picture();
                for (uint32_t rgb : now.rgb)
                    if (rgb != now.rgb.front()) return true;
            }
            if (!event_by(until)) return false;
        }
    }

    // Forgets the drawing seen so far.
    void take() {
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent e;
            XNextEvent(display_, &e);
        }
    }

    // Waits until the window draws, or `until` passes; true when it drew.
    bool drawn_by(Clock::time_point until) { return event_by(until, true); }

private:
    // Waits for an event (a drawing only, with `drawing`) until `until`.
    bool event_by(Clock::time_point until, bool drawing = false) {
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent e;
                XNextEvent(display_, &e);
                if (!drawing || e.type == damage_event_ + XDamageNotify) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{ConnectionNumber(display_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
        }
    }

public:
    // The window's picture as 0xRRGGBB; empty when it cannot be had.
    Image picture() const {
        Image image;
        XWindowAttributes a{};
        if (XGetWindowAttributes(display_, window_, &a) == 0 || a.width <= 0 || a.height <= 0) return image;
        XImage* x = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (x == nullptr) return image;
        image.w = a.width;
        image.h = a.height;
        image.rgb.reserve(static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
        for (int y = 0; y < a.height; ++y)
            for (int px = 0; px < a.width; ++px) {
                const unsigned long v = XGetPixel(x, px, y);
                image.rgb.push_back(channel(v, x->red_mask) << 16 | channel(v, x->green_mask) << 8 |
                                    channel(v, x->blue_mask));
            }
        XDestroyImage(x);
        return image;
    }

private:
    Display* display_ = nullptr;
    ::Window window_ = 0;
    int damage_event_ = 0;

    static bool say(const char* what) {
        std::fprintf(stderr, "window_watch: %s\n", what);
        return false;
    }
    // An 8-bit channel of a pixel, by its mask.
    static uint32_t channel(unsigned long pixel, unsigned long mask) {
        if (mask == 0) return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        const unsigned long top = mask >> shift;
        return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / top);
    }
};

bool press(const std::string& key) {
    const pid_t child = fork();
    if (child == 0) {
        execlp("xdotool", "xdotool", "key", key.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int keys(Watch& watch, int count, char** names) {
    for (int i = 0; i < count; ++i) {
        const std::string name = names[i];
        const bool unseen = name.starts_with('~');
        const std::string key = unseen ? name.substr(1) : name;
        watch.take();
        if (!press(key)) {
            std::fprintf(stderr, "window_watch: xdotool could not press %s\n", key.c_str());
            return 2;
        }
        if (!unseen && !watch.drawn_by(Clock::now() + DRAWING_WAIT)) {
            std::fprintf(stderr, "the window drew nothing within 10 s after %s\n", key.c_str());
            return 1;
        }
    }
    return 0;
}

int picture(Watch& watch, int count, char** args) {
    if (count < 2) return 2;
    const auto shot = kibo::testing::read_ppm(args[0]);
    if (!shot) {
        std::fprintf(stderr, "window_watch: cannot read %s\n", args[0]);
        return 2;
    }
    const auto border = static_cast<uint32_t>(std::strtoul(args[1], nullptr, 16));
    bool centres = false;
    std::string keep;
    for (int i = 2; i < count; ++i) {
        const std::string a = args[i];
        if (a == "--centres") centres = true;
        if (a == "--keep" && i + 1 < count) keep = args[++i];
    }
    const auto until = Clock::now() + DRAWING_WAIT;
    std::string why = "the window has no picture";
    Image got;
    for (;;) {
        watch.take();  // drawing from here on may change what is taken now
        got = watch.picture();
        if (got.w > 0) {
            const auto shows = kibo::testing::window_shows(*shot, got, border, centres, why);
            if (!shows) {
                std::fprintf(stderr, "window_watch: %s has colours the CGA does not\n", args[0]);
                return 2;
            }
            if (*shows) return 0;
        }
        if (!watch.drawn_by(until)) break;
    }
    if (!keep.empty() && got.w > 0) kibo::testing::write_ppm(keep, got);
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s keys WINDOW KEY... | picture WINDOW HEADLESS.ppm RRGGBB [--centres] [--keep FILE]\n",
                     argv[0]);
        return 2;
    }
    Watch watch;
    if (!watch.open(argv[2])) return 2;
    const std::string command = argv[1];
    if (command == "keys") return keys(watch, argc - 3, argv + 3);
    if (command == "shown") {
        if (watch.shown_by(Clock::now() + DRAWING_WAIT)) return 0;
        std::fprintf(stderr, "the window was not shown with a picture within 10 s\n");
        return 1;
    }
    if (command == "picture") return picture(watch, argc - 3, argv + 3);
    std::fprintf(stderr, "window_watch: unknown command %s\n", argv[1]);
    return 2;
}
