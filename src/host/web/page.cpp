// SPDX-License-Identifier: GPL-3.0-or-later
// The calls into the page, as JavaScript the compiler places beside the
// program. Memory is handed over as views of the program's heap, which the
// page copies before it returns.
#include "host/web/page.h"

#include <emscripten/emscripten.h>

#include <cerrno>

// clang-format off
EM_JS(double, kibo_page_now_ms, (), { return performance.now(); });
// Local wall-clock time, unlike the monotonic performance.now(): 01:00:02.500 gives 3602500.
EM_JS(double, kibo_page_ms_since_midnight, (), {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});
EM_JS(int, kibo_page_paper_is_a4, (), { return kibo.settings.paper === 'a4' ? 1 : 0; });
// Suspends the program until the page calls resolve, while the browser's event loop goes on. The
// page's calls into the program can therefore run before this returns, and state they touch may
// have changed.
EM_ASYNC_JS(void, kibo_page_sleep, (double timeout_ms), {
    await new Promise((resolve) => kibo.sleep(timeout_ms, resolve));
});
EM_JS(void, kibo_page_picture_changed, (), { kibo.pictureChanged(); });
// The view spans the whole picture at four bytes a pixel; x, y, w and h only tell which part of it
// changed.
EM_JS(void, kibo_page_put_picture, (const uint8_t* rgba, int width, int height, uint32_t border, int x, int y,
                                    int w, int h), {
    kibo.putPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, border, x, y, w, h);
});
EM_JS(void, kibo_page_tone, (double hz, double at_ms), { kibo.tone(hz, at_ms); });
// One byte a pixel here, so the view is width * height bytes long.
EM_JS(void, kibo_page_sheet, (const uint8_t* ink, int width, int height, int dpi, int a4, uint32_t ink_rgb), {
    kibo.sheet(HEAPU8.subarray(ink, ink + width * height), width, height, dpi, a4 !== 0, ink_rgb);
});
EM_JS(void, kibo_page_job_done, (int sheets), { kibo.jobDone(sheets); });
EM_JS(void, kibo_page_ended, (int exit_code), { kibo.ended(exit_code); });
// The calls for count, size, name and bytes each ask the page for the list again, so an index
// holds only while that list stays as it was.
EM_JS(int, kibo_page_stored_count, (const char* store), { return kibo.stored(UTF8ToString(store)).length; });
EM_JS(int, kibo_page_stored_size, (const char* store, int i), { return kibo.stored(UTF8ToString(store))[i][1].length; });
// Writes at most `room` bytes, terminator included, but returns the name's full UTF-8 length
// without the terminator, so the caller can tell that it was cut.
EM_JS(int, kibo_page_stored_name, (const char* store, int i, char* out, int room), {
    const name = kibo.stored(UTF8ToString(store))[i][0];
    stringToUTF8(name, out, room);
    return lengthBytesUTF8(name);
});
EM_JS(void, kibo_page_stored_bytes, (const char* store, int i, uint8_t* out), {
    HEAPU8.set(kibo.stored(UTF8ToString(store))[i][1], out);
});
// 0 stored, 1 no room (the quota), 2 any other failure.
EM_ASYNC_JS(int, kibo_page_store_put, (const char* store, const char* name, const uint8_t* bytes, int size), {
    return await kibo.storePut(UTF8ToString(store), UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
EM_ASYNC_JS(int, kibo_page_store_remove, (const char* store, const char* name), {
    return await kibo.storeRemove(UTF8ToString(store), UTF8ToString(name));
});
// clang-format on

namespace host::web::page {

double now_ms() { return kibo_page_now_ms(); }
double ms_since_midnight() { return kibo_page_ms_since_midnight(); }
bool paper_is_a4() { return kibo_page_paper_is_a4() != 0; }
void sleep(double timeout_ms) { kibo_page_sleep(timeout_ms); }
void picture_changed() { kibo_page_picture_changed(); }
// The rectangle is passed as four plain numbers, since a C++ struct does not cross into JavaScript
// as an object.
void put_picture(const uint8_t* rgba, int width, int height, uint32_t border_rgb, const picture::Rect& changed) {
    kibo_page_put_picture(rgba, width, height, border_rgb, changed.x, changed.y, changed.w, changed.h);
}
void tone(double hz, double at_ms) { kibo_page_tone(hz, at_ms); }
void sheet(const uint8_t* ink, int width, int height, int dpi, bool a4, uint32_t ink_rgb) {
    kibo_page_sheet(ink, width, height, dpi, a4 ? 1 : 0, ink_rgb);
}
void job_done(int sheets) { kibo_page_job_done(sheets); }
void ended(int exit_code) { kibo_page_ended(exit_code); }

int stored_count(const std::string& store) { return kibo_page_stored_count(store.c_str()); }

// Tries a buffer that fits most names first, and asks a second time only for a longer one.
std::string stored_name(const std::string& store, int index) {
    std::string name(64, '\0');
    const int length = kibo_page_stored_name(store.c_str(), index, name.data(), int(name.size()));
    // The terminator needs a byte too: a length of 63 fits in the 64, while 64 was cut and is
    // fetched again into 65.
    if (length >= int(name.size())) {
        name.assign(size_t(length) + 1, '\0');
        kibo_page_stored_name(store.c_str(), index, name.data(), int(name.size()));
    }
    // Drops the terminator and the unused rest of the buffer.
    name.resize(size_t(length));
    return name;
}

// The size is asked first because the page copies the entry whole, with no limit passed to it; the
// buffer must already be that long.
std::vector<uint8_t> stored_bytes(const std::string& store, int index) {
    std::vector<uint8_t> bytes(size_t(kibo_page_stored_size(store.c_str(), index)));
    kibo_page_stored_bytes(store.c_str(), index, bytes.data());
    return bytes;
}

namespace {

// Turns the page's outcome into an errno value: 0 stays 0, 1 (no room) becomes ENOSPC, and
// anything else EIO.
int errno_of(int outcome) {
    if (outcome == 0) return 0;
    return outcome == 1 ? ENOSPC : EIO;
}

}  // namespace

// Suspends the program until the page has answered. The bytes are copied out of the heap with
// slice, not handed over as a view, so the page's work does not depend on heap memory while it
// waits.
int store_put(const std::string& store, const std::string& name, const std::vector<uint8_t>& bytes) {
    return errno_of(kibo_page_store_put(store.c_str(), name.c_str(), bytes.data(), int(bytes.size())));
}

// Suspends like store_put, and its outcome goes through the same mapping.
int store_remove(const std::string& store, const std::string& name) {
    return errno_of(kibo_page_store_remove(store.c_str(), name.c_str()));
}

}  // namespace host::web::page
