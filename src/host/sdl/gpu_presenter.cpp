// SPDX-License-Identifier: GPL-3.0-or-later
// The picture through SDL's accelerated renderer, for a machine with a real
// GPU: the screen image goes up as a small texture, is enlarged by whole
// numbers without mixing into a second texture, and that is drawn to the
// picture's size with linear filtering, which mixes only at the edges of the
// screen's pixels (sharp bilinear). Whole frames, at most one a change.
#include <algorithm>
#include <cstring>

#include "host/sdl/picture_fit.h"
#include "host/sdl/presenter.h"

namespace host::sdl {
namespace {

class GpuPresenter final : public Presenter {
public:
    GpuPresenter(SDL_Renderer* renderer, bool draws_to_textures)
        : renderer_(renderer), draws_to_textures_(draws_to_textures) {}
    ~GpuPresenter() override {
        drop_textures();
        SDL_DestroyRenderer(renderer_);
    }
    const char* name() const override { return "gpu"; }
    void show(const pc::cga::IndexedImage& image, const std::vector<Rect>& changed, bool whole, int window_w,
              int window_h) override;
    void device_reset() override { drop_textures(); }

private:
    SDL_Renderer* renderer_;
    bool draws_to_textures_;         // the renderer can draw into a texture
    SDL_Texture* source_ = nullptr;  // the screen image, one texel a screen pixel
    SDL_Texture* scaled_ = nullptr;  // enlarged by whole numbers
    int source_w_ = 0, source_h_ = 0, scaled_w_ = 0, scaled_h_ = 0;
    std::vector<uint32_t> argb_;

    void drop_textures();
    bool make_source(int w, int h);
    void upload(const pc::cga::IndexedImage& image, const Rect& r);
    SDL_Texture* enlarged(const Rect& picture);
};

void GpuPresenter::drop_textures() {
    if (source_) SDL_DestroyTexture(source_);
    if (scaled_) SDL_DestroyTexture(scaled_);
    source_ = scaled_ = nullptr;
    source_w_ = source_h_ = scaled_w_ = scaled_h_ = 0;
}

bool GpuPresenter::make_source(int w, int h) {
    if (source_ && source_w_ == w && source_h_ == h) return false;
    drop_textures();
    source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (source_) SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    source_w_ = w;
    source_h_ = h;
    return true;
}

void GpuPresenter::upload(const pc::cga::IndexedImage& image, const Rect& r) {
    argb_.resize(size_t(r.w) * size_t(r.h));
    for (int y = 0; y < r.h; ++y) {
        const uint8_t* line = &image.pixels[size_t(r.y + y) * size_t(image.width) + size_t(r.x)];
        for (int x = 0; x < r.w; ++x) {
            const pc::cga::Rgb& c = pc::cga::colour_of(line[x]);
            argb_[size_t(y) * size_t(r.w) + size_t(x)] =
                0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        }
    }
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_UpdateTexture(source_, &rect, argb_.data(), r.w * int(sizeof(uint32_t)));
}

// The source enlarged by the whole part of the scale on each axis; the
// source itself when the renderer cannot draw into a texture.
SDL_Texture* GpuPresenter::enlarged(const Rect& picture) {
    if (!draws_to_textures_) return source_;
    const int w = source_w_ * std::max(1, picture.w / source_w_), h = source_h_ * std::max(1, picture.h / source_h_);
    if (!scaled_ || scaled_w_ != w || scaled_h_ != h) {
        if (scaled_) SDL_DestroyTexture(scaled_);
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!scaled_) return source_;
        SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
        scaled_w_ = w;
        scaled_h_ = h;
    }
    SDL_SetRenderTarget(renderer_, scaled_);
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    return scaled_;
}

void GpuPresenter::show(const pc::cga::IndexedImage& image, const std::vector<Rect>& changed, bool whole, int, int) {
    if (make_source(image.width, image.height)) whole = true;
    if (!source_) return;
    if (whole)
        upload(image, {0, 0, image.width, image.height});
    else
        for (const Rect& r : changed) upload(image, r);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const Rect picture = fit_picture(out_w, out_h);
    SDL_Texture* texture = enlarged(picture);
    const pc::cga::Rgb& border = pc::cga::colour_of(image.border);
    SDL_SetRenderDrawColor(renderer_, border.r, border.g, border.b, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{picture.x, picture.y, picture.w, picture.h};
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

}  // namespace

std::unique_ptr<Presenter> open_gpu_presenter(SDL_Window* window, std::string& error) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    // What the renderer can do is fixed when it is made: asked once, not every frame.
    SDL_RendererInfo info{};
    const bool draws_to_textures =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    return std::make_unique<GpuPresenter>(renderer, draws_to_textures);
}

}  // namespace host::sdl
