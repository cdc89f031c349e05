// The calls into the page, as JavaScript the compiler places beside the
// program. Memory is handed over as views of the program's heap, which the
// page copies before it returns.
#include "host/web/page.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(double, kibo_page_now_ms, (), { return performance.now(); });
EM_JS(double, kibo_page_ms_since_midnight, (), {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});
EM_JS(int, kibo_page_paper_is_a4, (), { return kibo.settings.paper === 'a4' ? 1 : 0; });
EM_ASYNC_JS(void, kibo_page_sleep, (double timeout_ms), {
    await new Promise((resolve) => kibo.sleep(timeout_ms, resolve));
});
EM_JS(void, kibo_page_picture_changed, (), { kibo.pictureChanged(); });
EM_JS(void, kibo_page_put_picture, (const uint8_t* rgba, int width, int height, uint32_t border), {
    kibo.putPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, border);
});
EM_JS(void, kibo_page_tone, (double hz, double at_ms), { kibo.tone(hz, at_ms); });
EM_JS(void, kibo_page_sheet, (const uint8_t* ink, int width, int height, int dpi, int a4), {
    kibo.sheet(HEAPU8.subarray(ink, ink + width * height), width, height, dpi, a4 !== 0);
});
EM_JS(void, kibo_page_job_done, (int sheets), { kibo.jobDone(sheets); });
EM_JS(void, kibo_page_ended, (int exit_code), { kibo.ended(exit_code); });
// clang-format on

namespace host::web::page {

double now_ms() { return kibo_page_now_ms(); }
double ms_since_midnight() { return kibo_page_ms_since_midnight(); }
bool paper_is_a4() { return kibo_page_paper_is_a4() != 0; }
void sleep(double timeout_ms) { kibo_page_sleep(timeout_ms); }
void picture_changed() { kibo_page_picture_changed(); }
void put_picture(const uint8_t* rgba, int width, int height, uint32_t border_rgb) {
    kibo_page_put_picture(rgba, width, height, border_rgb);
}
void tone(double hz, double at_ms) { kibo_page_tone(hz, at_ms); }
void sheet(const uint8_t* ink, int width, int height, int dpi, bool a4) {
    kibo_page_sheet(ink, width, height, dpi, a4 ? 1 : 0);
}
void job_done(int sheets) { kibo_page_job_done(sheets); }
void ended(int exit_code) { kibo_page_ended(exit_code); }

}  // namespace host::web::page
