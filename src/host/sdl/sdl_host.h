// The SDL host: the PC in a window on the real computer. The screen memory is
// shown through the CGA colours in a 4:3 picture with the border colour
// around it, the speaker plays through SDL audio, and the real keyboard's
// presses and releases reach the PC as scan codes. Closing the window, or
// SIGINT, SIGTERM or SIGHUP, asks the program to end as a closed window does.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl/key_translator.h"
#include "host/sdl/speaker.h"
#include "pc/cga/render.h"
#include "pc/host.h"

namespace host::sdl {

struct SdlOptions {
    std::string title = "Kibo";
    int scale = 3;  // the window starts at scale times 320x240
    bool fullscreen = false;
    bool mute = false;
};

class SdlHost final : public pc::Host {
public:
    // Opens the window; null with a reason in `error` when there is no
    // display to open it on.
    static std::unique_ptr<SdlHost> open(const SdlOptions& options, std::string& error);
    ~SdlHost() override;

    uint64_t now_us() override;
    void wait(pc::Machine& m, pc::WaitReason reason, uint64_t deadline_us) override;
    void speaker(pc::Machine& m, double hz) override;
    void shutdown(pc::Machine& m, int exit_code) override;

    // The time of day on the real clock, in ticks since midnight.
    static uint32_t time_of_day_ticks();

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
        std::array<uint8_t, 16384> memory{};
        uint8_t mode = 0xFF, colour_select = 0, active_page = 0, cursor_row = 0, cursor_column = 0;
        uint32_t generation = 0;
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
    bool released_ = false;

    bool handle_events(pc::Machine& m, SDL_Event* first);
    void handle_window_event(const SDL_WindowEvent& e);
    bool cursor_blinks(const pc::Machine& m) const;
    bool screen_changed(const pc::Machine& m) const;
    uint64_t update_picture(pc::Machine& m, uint64_t now);
    void present(const pc::Machine& m);
    void toggle_fullscreen();
    void release();
};

}  // namespace host::sdl
