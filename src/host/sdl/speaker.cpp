// The speaker's square wave.
#include "host/sdl/speaker.h"

#include <cmath>

namespace host::sdl {
namespace {

constexpr int16_t AMPLITUDE = 6000;  // a speaker, not an alarm

}  // namespace

void Speaker::open(bool mute) { enabled_ = !mute; }

bool Speaker::open_device() {
    if (device_ != 0) return true;
    if (!enabled_) return false;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            enabled_ = false;
            return false;
        }
        subsystem_ = true;
    }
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
        enabled_ = false;  // no device: stay silent rather than try again at every tone
        return false;
    }
    rate_ = have.freq;
    phase_ = 0;
    playing_ = false;
    return true;
}

void Speaker::set_hz(double hz, uint64_t now_us) {
    hz_.store(float(hz));
    const bool play = hz > 0;
    if (play && !open_device()) return;
    if (device_ == 0) return;
    if (play != playing_) {
        SDL_PauseAudioDevice(device_, play ? 0 : 1);
        playing_ = play;
    }
    if (!play) silent_since_us_ = now_us;
}

void Speaker::idle(uint64_t now_us) {
    if (device_ != 0 && !playing_ && now_us - silent_since_us_ > CLOSE_AFTER_US) close_device();
}

uint64_t Speaker::next_change_us() const {
    if (device_ == 0 || playing_) return UINT64_MAX;
    return silent_since_us_ + CLOSE_AFTER_US + 1;
}

void Speaker::close_device() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    playing_ = false;
}

void Speaker::close() {
    close_device();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    enabled_ = false;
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
