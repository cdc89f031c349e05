// The PC speaker through SDL audio: a square wave at the frequency the timer
// gives, silent when the speaker is off. No audio device means silence. The
// device is opened at the first tone and closed again after a few seconds of
// silence, so that a quiet program keeps no audio thread busy.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace host::sdl {

class Speaker {
public:
    Speaker() = default;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker() { close(); }

    // Muted, or no audio at all: every tone is silent, and that is not an error.
    void open(bool mute);
    void set_hz(double hz, uint64_t now_us);
    // Closes the device after a long silence; call at the time next_change_us gives.
    void idle(uint64_t now_us);
    // When idle has something to do next; UINT64_MAX when nothing is due.
    uint64_t next_change_us() const;
    void close();

private:
    static constexpr uint64_t CLOSE_AFTER_US = 3'000'000;
    bool enabled_ = false;     // audio may be used
    bool subsystem_ = false;   // SDL's audio is started
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    std::atomic<float> hz_{0.0f};  // read by the audio thread
    double phase_ = 0;             // audio thread only
    bool playing_ = false;
    uint64_t silent_since_us_ = 0;

    bool open_device();
    void close_device();
    static void fill(void* self, Uint8* stream, int bytes);
};

}  // namespace host::sdl
