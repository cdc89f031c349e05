// SPDX-License-Identifier: GPL-3.0-or-later
// The window host behind open_window (sdl_host.h): its window, its waits, its
// sound, and what the window shows now.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/sdl/key_translator.h"
#include "host/sdl/presenter.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/speaker.h"
#include "host/sdl/x11_window.h"
#include "pc/cga/render.h"
#include "pc/display.h"
#include "pc/host.h"

namespace host::sdl {

class SdlHost final : public pc::Host {
public:
    static std::unique_ptr<SdlHost> open(const SdlOptions& options, std::string& error);
    ~SdlHost() override;

    uint64_t now_us() override;
    void wait(pc::Machine& m, pc::WaitReason reason, uint64_t deadline_us) override;
    void speaker(pc::Machine& m, double hz) override;
    void shutdown(pc::Machine& m, int exit_code) override;

private:
    SdlHost() = default;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    Speaker speaker_;
    keys::MachineKeys keys_sink_;  // to the machine the host is waiting for
    KeyTranslator keys_{keys_sink_};

    // The picture: the image the window shows, and the one being made, which
    // holds the picture shown before until it is made again.
    pc::cga::IndexedImage shown_, next_;
    uint32_t shown_changes_ = 0, next_changes_ = 0;
    bool shown_cursor_ = false, next_cursor_ = false;
    bool shown_once_ = false, next_holds_ = false;
    bool redraw_ = true;  // the window needs the whole picture again (exposed, resized)
    WindowSize size_;     // the window's real size
    bool size_known_ = false;
    uint64_t frame_us_ = 16'667;
    uint64_t last_present_us_ = 0;
    bool cursor_on_ = true;  // the blink phase of the text cursor
    uint64_t next_blink_us_ = 0;

    // Full screen: by the window manager, or without one by covering the
    // screen with the window and putting it back afterwards.
    bool fullscreen_ = false;
    bool window_manager_ = true;
    SDL_Rect windowed_{};
    bool kiosk_ = false;  // full screen for good, and no close from the window
    bool released_ = false;

    bool open_presenter(Renderer choice, std::string& error);
    bool handle_events(pc::Machine& m, SDL_Event* first);
    void handle_window_event(const SDL_WindowEvent& e);
    void hold_the_screen(const SDL_WindowEvent& e);
    static bool cursor_shown(const pc::DisplaySnapshot& display);
    uint64_t blink(const pc::DisplaySnapshot& display, uint64_t now);
    uint64_t update_picture(const pc::DisplaySnapshot& display, uint64_t now);
    void present(const pc::DisplaySnapshot& display, bool cursor);
    WindowSize window_size();
    void set_fullscreen(bool on);
    void release();
};

}  // namespace host::sdl
