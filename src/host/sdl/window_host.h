// The window host behind open_window (sdl_host.h): its window, renderer and
// sound, and what the window shows now.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl/key_translator.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/speaker.h"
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

    // Sends the keys to the machine the host is waiting for.
    class MachineKeys final : public KeySink {
    public:
        pc::Machine* machine = nullptr;
        void key(uint8_t scan, bool pressed, bool extended, bool has_character, uint8_t character,
                 bool suppress) override;
        void character(uint8_t character) override;
    };

    // What the window shows now, to see whether the machine's screen changed.
    struct Shown {
        std::array<uint8_t, pc::cga::layout::MEMORY_BYTES> memory{};
        uint8_t mode = 0xFF, colour_select = 0, page = 0, cursor_row = 0, cursor_column = 0;
        uint32_t changes = 0;
        bool cursor_on = false;
    };

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    uint64_t start_counter_ = 0;
    Speaker speaker_;
    MachineKeys keys_sink_;
    KeyTranslator keys_{keys_sink_};
    std::unique_ptr<Shown> shown_ = std::make_unique<Shown>();
    pc::cga::IndexedImage image_;
    std::vector<uint32_t> argb_;
    uint64_t frame_us_ = 16'667;
    uint64_t last_present_us_ = 0;
    bool redraw_ = true;      // the window needs the picture again (exposed, resized)
    bool cursor_on_ = true;   // the blink phase of the text cursor
    uint64_t next_blink_us_ = 0;
    bool fullscreen_ = false;
    bool kiosk_ = false;  // full screen for good, and no close from the window
    bool released_ = false;

    bool handle_events(pc::Machine& m, SDL_Event* first);
    void handle_window_event(const SDL_WindowEvent& e);
    static bool cursor_blinks(const pc::DisplaySnapshot& display);
    bool screen_changed(const pc::DisplaySnapshot& display) const;
    uint64_t update_picture(const pc::DisplaySnapshot& display, uint64_t now);
    void present(const pc::DisplaySnapshot& display);
    void toggle_fullscreen();
    void release();
};

}  // namespace host::sdl
