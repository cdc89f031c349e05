// The speaker's square wave.
#include "host/sdl/speaker.h"

#include <cmath>
#include <cstdint>

namespace host::sdl {
namespace {

constexpr int16_t AMPLITUDE = 6000;  // a speaker, not an alarm

}  // namespace

bool Speaker::open(bool mute) {
    if (mute) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Speaker::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    return true;
}

void Speaker::set_hz(double hz) {
    hz_.store(float(hz));
    if (device_ == 0) return;
    // The device sleeps while the speaker is off, so that a quiet program costs nothing.
    const bool play = hz > 0;
    if (play != playing_) {
        SDL_PauseAudioDevice(device_, play ? 0 : 1);
        playing_ = play;
    }
}

void Speaker::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::fill(void* self, Uint8* stream, int bytes) {
    auto& s = *static_cast<Speaker*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int count = bytes / int(sizeof(int16_t));
    const double hz = s.hz_.load();
    // Above half the sample rate a tone cannot be made (and nobody would hear it).
    const double step = hz > 0 && s.rate_ > 0 && hz < s.rate_ / 2.0 ? hz / s.rate_ : 0;
    for (int i = 0; i < count; ++i) {
        if (step == 0) {
            out[i] = 0;
            continue;
        }
        out[i] = s.phase_ < 0.5 ? AMPLITUDE : int16_t(-AMPLITUDE);
        s.phase_ += step;
        if (s.phase_ >= 1) s.phase_ -= std::floor(s.phase_);
    }
}

}  // namespace host::sdl
