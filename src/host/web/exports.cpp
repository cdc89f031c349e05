// SPDX-License-Identifier: GPL-3.0-or-later
// What the page calls: the animation frame, the keys and the page's own
// comings and goings. Each returns at once; the page then wakes the program.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "host/web/page_files.h"
#include "host/web/web_host.h"

namespace {

using host::web::WebHost;

// What the page does with a key event besides: 0 let the browser have it
// too, 1 keep it from the browser, 2 switch full screen.
int use_code(host::keys::DomKeyUse use) {
    switch (use) {
    case host::keys::DomKeyUse::Browser: return 0;
    case host::keys::DomKeyUse::Taken: return 1;
    case host::keys::DomKeyUse::Fullscreen: return 2;
    }
    return 0;
}

// The modifier bits of kibo_key_down, as the page packs them.
constexpr int CTRL = 1, ALT = 2, ALT_GRAPH = 4, META = 8, REPEAT = 16;

}  // namespace

extern "C" {

// The animation frame: the picture drawn; the milliseconds until the text
// cursor next blinks (negative: no cursor), when the page asks again.
EMSCRIPTEN_KEEPALIVE double kibo_frame() {
    WebHost* h = WebHost::current();
    return h == nullptr ? -1 : h->frame();
}

EMSCRIPTEN_KEEPALIVE int kibo_key_down(const char* code, const char* key, int flags) {
    WebHost* h = WebHost::current();
    if (h == nullptr) return 0;
    const host::keys::DomModifiers modifiers{(flags & CTRL) != 0, (flags & ALT) != 0, (flags & ALT_GRAPH) != 0,
                                             (flags & META) != 0};
    return use_code(h->key_down(code, key, modifiers, (flags & REPEAT) != 0));
}

EMSCRIPTEN_KEEPALIVE int kibo_key_up(const char* code, const char* key) {
    WebHost* h = WebHost::current();
    return h == nullptr ? 0 : use_code(h->key_up(code, key));
}

EMSCRIPTEN_KEEPALIVE void kibo_text(const char* utf8) {
    if (WebHost* h = WebHost::current()) h->text(utf8);
}

EMSCRIPTEN_KEEPALIVE void kibo_keyboard_lost() {
    if (WebHost* h = WebHost::current()) h->keyboard_lost();
}

EMSCRIPTEN_KEEPALIVE void kibo_keep() {
    if (WebHost* h = WebHost::current()) h->keep();
}

// A story the page has put in IndexedDB itself (an import).
EMSCRIPTEN_KEEPALIVE void kibo_story_arrived(const char* name, const uint8_t* bytes, int size) {
    if (host::web::PageFiles* f = host::web::PageFiles::current())
        f->story_arrived(name, std::vector<uint8_t>(bytes, bytes + size));
}

}  // extern "C"
