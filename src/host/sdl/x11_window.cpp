// SPDX-License-Identifier: GPL-3.0-or-later
// The X server asked directly, through the display SDL opened.
#include "host/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <vector>

namespace host::sdl {
namespace {

struct X11Handles {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<X11Handles> x11_handles(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Handles{info.info.x11.display, info.info.x11.window};
}

// The 32-bit items (windows, atoms) of `property` of `on`, at most `most`,
// when it is of `type`; none when it is not there.
std::vector<unsigned long> property_items(Display* display, ::Window on, Atom property, Atom type_wanted, long most) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, on, property, 0, most, False, type_wanted, &type, &format, &count, &after,
                           &data) != Success)
        return items;
    if (data != nullptr && type == type_wanted && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) XFree(data);
    return items;
}

// The window that `property` of `on` names, if it names one.
std::optional<::Window> window_property(Display* display, ::Window on, Atom property) {
    const auto items = property_items(display, on, property, XA_WINDOW, 1);
    if (items.size() != 1) return std::nullopt;
    return ::Window(items.front());
}

// X errors (a window of a window manager that has just gone) are answers here.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// Whether `on`'s _NET_WM_STATE holds `state`.
bool has_state(Display* display, ::Window on, Atom state) {
    const Atom property = XInternAtom(display, "_NET_WM_STATE", False);
    const auto states = property_items(display, on, property, XA_ATOM, 64);
    return std::find(states.begin(), states.end(), state) != states.end();
}

// A request to the window manager about `about`, as the standard sends it:
// a client message to the root window.
void ask_window_manager(Display* display, ::Window about, const char* message, long first, long second) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = about;
    e.xclient.message_type = XInternAtom(display, message, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = first;
    e.xclient.data.l[1] = second;
    XSendEvent(display, XDefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// _NET_WM_STATE's action, and _NET_ACTIVE_WINDOW's source: a pager's or a
// taskbar's request, which window managers carry out without the checks
// that keep an application from taking the focus.
constexpr long STATE_ADD = 1;
constexpr long SOURCE_PAGER = 2;

XErrorHandler before_forgiving = nullptr;

int forgive_late_wakeup(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return before_forgiving != nullptr ? before_forgiving(display, error) : 0;
}

}  // namespace

bool x11_take_the_screen_back(SDL_Window* window) {
    const auto x = x11_handles(window);
    if (!x) return false;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x->display, x->window, &attributes) == 0) return false;
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(x->display, &focused, &revert);
    const bool shown = attributes.map_state == IsViewable;
    const Atom fullscreen = XInternAtom(x->display, "_NET_WM_STATE_FULLSCREEN", False);
    const bool full = has_state(x->display, x->window, fullscreen);
    if (shown && full && focused == x->window) return false;
    if (!shown) XMapRaised(x->display, x->window);
    if (!full) ask_window_manager(x->display, x->window, "_NET_WM_STATE", STATE_ADD, long(fullscreen));
    ask_window_manager(x->display, x->window, "_NET_ACTIVE_WINDOW", SOURCE_PAGER, CurrentTime);
    XRaiseWindow(x->display, x->window);
    XFlush(x->display);
    return true;
}

void forgive_wakeups_after_the_window() {
    const XErrorHandler previous = XSetErrorHandler(forgive_late_wakeup);
    if (previous != forgive_late_wakeup) before_forgiving = previous;
}

std::optional<WindowSize> x11_window_size(SDL_Window* window) {
    const auto x = x11_handles(window);
    if (!x) return std::nullopt;
    ::Window root = 0;
    int left = 0, top = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(x->display, x->window, &root, &left, &top, &w, &h, &border, &depth) == 0) return std::nullopt;
    return WindowSize{int(w), int(h)};
}

// A running window manager puts the id of a window of its own in the root
// window's _NET_SUPPORTING_WM_CHECK, and the same id in that window's.
bool has_window_manager(SDL_Window* window) {
    const auto x = x11_handles(window);
    if (!x) return true;
    const Atom check = XInternAtom(x->display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    XSync(x->display, False);
    const auto previous = XSetErrorHandler(ignore_error);
    const auto child = window_property(x->display, XDefaultRootWindow(x->display), check);
    const auto itself = child ? window_property(x->display, *child, check) : std::nullopt;
    XSync(x->display, False);
    XSetErrorHandler(previous);
    return child && itself && *child == *itself;
}

}  // namespace host::sdl
