// SPDX-License-Identifier: GPL-3.0-or-later
// How the window gets its picture. Two ways: drawn by the host into the
// window's own surface, sending the window only the rectangles that changed
// (no graphics driver at all, which suits a machine without a GPU), or
// through SDL's accelerated renderer, which redraws whole frames on the GPU.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "host/sdl/picture_scaler.h"
#include "pc/cga/render.h"

namespace host::sdl {

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual const char* name() const = 0;

    // Shows `image` in the window, which is `window_w` x `window_h` pixels.
    // `changed` holds the regions of the image that differ from the image
    // shown before; `whole` asks for everything again (the first picture, an
    // exposed window). A new size or border colour is seen here and redraws
    // everything by itself.
    virtual void show(const pc::cga::IndexedImage& image, const std::vector<Rect>& changed, bool whole,
                      int window_w, int window_h) = 0;

    // The graphics device lost what it held (the accelerated renderer only).
    virtual void device_reset() {}
};

// Null when the window has no surface of its own without a renderer behind
// it (a video driver with no framebuffer of its own).
std::unique_ptr<Presenter> open_surface_presenter(SDL_Window* window);

// Null, with SDL's reason in `error`, when there is no accelerated renderer.
std::unique_ptr<Presenter> open_gpu_presenter(SDL_Window* window, std::string& error);

}  // namespace host::sdl
