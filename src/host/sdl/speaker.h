// The PC speaker through SDL audio: a square wave at the frequency the timer
// gives, silent when the speaker is off. No audio device means silence.
#pragma once

#include <SDL.h>

#include <atomic>

namespace host::sdl {

class Speaker {
public:
    Speaker() = default;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker() { close(); }

    // False when there is no sound (muted or no device); that is not an error.
    bool open(bool mute);
    void set_hz(double hz);
    void close();

private:
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    std::atomic<float> hz_{0.0f};  // read by the audio thread
    double phase_ = 0;             // audio thread only
    bool playing_ = false;

    static void fill(void* self, Uint8* stream, int bytes);
};

}  // namespace host::sdl
