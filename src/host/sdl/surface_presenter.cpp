// SPDX-License-Identifier: GPL-3.0-or-later
// The picture drawn into the window's own surface (SDL_GetWindowSurface),
// scaled on the CPU, and only the changed rectangles sent to the window
// (SDL_UpdateWindowSurfaceRects): a cursor blink sends one cell. On X11 the
// surface is shared memory with the X server, so nothing else is involved:
// no GL, no driver threads.
#include <algorithm>

#include "host/sdl/picture_fit.h"
#include "host/sdl/presenter.h"

namespace host::sdl {
namespace {

bool is_plain_32_bit(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0;
}

PixelFormat format_of(const SDL_PixelFormat& f) {
    return {f.Rshift, f.Gshift, f.Bshift, f.Amask};
}

class SurfacePresenter final : public Presenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
    ~SurfacePresenter() override {
        if (staging_) SDL_FreeSurface(staging_);
    }
    const char* name() const override { return "surface"; }
    void show(const pc::cga::IndexedImage& image, const std::vector<Rect>& changed, bool whole, int window_w,
              int window_h) override;

private:
    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;  // the window's surface as last seen
    SDL_Surface* staging_ = nullptr;  // 32-bit pixels, for a window surface of another depth
    int shown_w_ = 0, shown_h_ = 0;
    int border_ = -1;
    PictureScaler scaler_;
    std::vector<SDL_Rect> rects_;

    SDL_Surface* canvas(SDL_Surface* window_surface);
    void fill_border(SDL_Surface* target, const Rect& picture, uint8_t border, int w, int h);
};

// Where to draw: the window's surface itself when its pixels are 32 bits,
// otherwise a 32-bit surface of the same size that is blitted across.
SDL_Surface* SurfacePresenter::canvas(SDL_Surface* window_surface) {
    if (is_plain_32_bit(*window_surface->format)) return window_surface;
    if (staging_ && (staging_->w != window_surface->w || staging_->h != window_surface->h)) {
        SDL_FreeSurface(staging_);
        staging_ = nullptr;
    }
    if (!staging_)
        staging_ = SDL_CreateRGBSurfaceWithFormat(0, window_surface->w, window_surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    return staging_;
}

void SurfacePresenter::fill_border(SDL_Surface* target, const Rect& p, uint8_t border, int w, int h) {
    const pc::cga::Rgb& c = pc::cga::colour_of(border);
    const Uint32 colour = SDL_MapRGB(target->format, c.r, c.g, c.b);
    const SDL_Rect margins[] = {
        {0, 0, w, p.y},                             // above
        {0, p.y + p.h, w, h - p.y - p.h},           // below
        {0, p.y, p.x, p.h},                         // left
        {p.x + p.w, p.y, w - p.x - p.w, p.h},       // right
    };
    for (const SDL_Rect& r : margins)
        if (r.w > 0 && r.h > 0) SDL_FillRect(target, &r, colour);
}

void SurfacePresenter::show(const pc::cga::IndexedImage& image, const std::vector<Rect>& changed, bool whole,
                            int window_w, int window_h) {
    SDL_Surface* window_surface = SDL_GetWindowSurface(window_);
    if (window_surface == nullptr) return;
    SDL_Surface* target = canvas(window_surface);
    if (target == nullptr) return;
    // The window's real size rules: a surface larger than the window (SDL's
    // idea of a full screen the window never got) is drawn only where it shows.
    const int w = std::min(window_w, window_surface->w), h = std::min(window_h, window_surface->h);
    if (w <= 0 || h <= 0) return;
    whole = whole || window_surface != surface_ || w != shown_w_ || h != shown_h_ || image.border != border_;
    surface_ = window_surface;
    shown_w_ = w;
    shown_h_ = h;
    border_ = image.border;

    const Rect picture = fit_picture(w, h);
    scaler_.resize(image.width, image.height, picture.w, picture.h);
    rects_.clear();
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const size_t pitch = size_t(target->pitch) / sizeof(uint32_t);
    uint32_t* origin = static_cast<uint32_t*>(target->pixels) + size_t(picture.y) * pitch + size_t(picture.x);
    const PixelFormat format = format_of(*target->format);
    if (whole) {
        fill_border(target, picture, image.border, w, h);
        scaler_.draw(image, {0, 0, picture.w, picture.h}, format, origin, pitch);
        rects_.push_back({0, 0, w, h});
    } else {
        for (const Rect& r : changed) {
            const Rect span = scaler_.shown_span(r);
            if (span.empty()) continue;
            scaler_.draw(image, span, format, origin, pitch);
            rects_.push_back({picture.x + span.x, picture.y + span.y, span.w, span.h});
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (rects_.empty()) return;
    if (target != window_surface)
        for (SDL_Rect& r : rects_) SDL_BlitSurface(target, &r, window_surface, &r);
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
}

}  // namespace

std::unique_ptr<Presenter> open_surface_presenter(SDL_Window* window) {
    if (SDL_GetWindowSurface(window) == nullptr) return nullptr;
    return std::make_unique<SurfacePresenter>(window);
}

}  // namespace host::sdl
