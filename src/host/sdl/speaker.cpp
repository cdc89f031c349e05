// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's square wave, placed sample by sample.
#include "host/sdl/speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace host::sdl {
namespace {

constexpr int16_t AMPLITUDE = 6000;  // a speaker, not an alarm
constexpr uint64_t US_PER_SECOND = 1'000'000;

// The sound libraries (ALSA's above all) write their complaints about a
// missing or busy device straight to standard error, which is the terminal
// Kibo was started from. Missing sound is no fault of Kibo's and nothing a
// child can act on: while the device is looked for, standard error goes
// nowhere.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

void ToneTrack::start(int rate_hz, int lead_samples) {
    *this = ToneTrack{};
    rate_ = rate_hz;
    lead_ = lead_samples;
}

// A full queue means the sound card has stopped taking samples: what is
// queued is stale, and the newest change starts afresh.
void ToneTrack::push(uint64_t at_us, double hz) {
    if (size_ == QUEUE) {
        size_ = 0;
        placed_ = false;
    }
    queue_[(head_ + size_) % QUEUE] = {at_us, hz};
    ++size_;
}

// The sample at which a change is heard: as far from the change before it as
// its time is from that one's. Where the two clocks have drifted so far that
// this lies before `earliest` or more than two buffers past the buffer that
// ends at `buffer_end`, the change is moved just enough to lie inside, so the
// tune keeps in step by small steps. The first change is heard `lead`
// samples after the start of the buffer in which it is first seen: the room
// for the card's buffers to come a little early or late.
uint64_t ToneTrack::sample_of(const Change& c, uint64_t earliest, uint64_t buffer_end) {
    uint64_t at = std::max(earliest, rendered_ + uint64_t(lead_));
    if (placed_ && c.at_us >= anchor_us_) {
        const uint64_t offset = ((c.at_us - anchor_us_) * uint64_t(rate_) + US_PER_SECOND / 2) / US_PER_SECOND;
        at = std::clamp(anchor_sample_ + offset, earliest, buffer_end + 2 * uint64_t(lead_) - 1);
    }
    placed_ = true;
    anchor_us_ = c.at_us;
    anchor_sample_ = at;
    return at;
}

void ToneTrack::render(int16_t* out, int count) {
    const uint64_t end = rendered_ + uint64_t(count);
    uint64_t at = rendered_;
    while (size_ > 0) {
        const uint64_t change_at = sample_of(queue_[head_], at, end);
        if (change_at >= end) break;
        fill(out + (at - rendered_), int(change_at - at));
        at = change_at;
        hz_ = queue_[head_].hz;
        phase_ = 0;  // the timer starts each tone afresh
        head_ = (head_ + 1) % QUEUE;
        --size_;
    }
    fill(out + (at - rendered_), int(end - at));
    rendered_ = end;
}

void ToneTrack::fill(int16_t* out, int count) {
    // Above half the sample rate a tone cannot be made (and nobody would hear it).
    const double step = hz_ > 0 && rate_ > 0 && hz_ < rate_ / 2.0 ? hz_ / rate_ : 0;
    for (int i = 0; i < count; ++i) {
        if (step == 0) {
            out[i] = 0;
            continue;
        }
        out[i] = phase_ < 0.5 ? AMPLITUDE : int16_t(-AMPLITUDE);
        phase_ += step;
        if (phase_ >= 1) phase_ -= 1;
    }
}

void Speaker::open(bool mute) { enabled_ = !mute; }

bool Speaker::open_device() {
    if (device_ != 0) return true;
    if (!enabled_) return false;
    const QuietStandardError quiet;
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
    // The device starts paused: its thread does not yet run.
    track_.start(have.freq, have.samples > 0 ? have.samples : want.samples);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Speaker::set_hz(double hz, uint64_t now_us) {
    sounding_ = hz > 0;
    if (!sounding_) silent_since_us_ = now_us;
    if (sounding_ && device_ == 0) {
        // Opening a device can take a while, and the program measures the
        // note from when the tone was started, after it: so does the track.
        const auto before = std::chrono::steady_clock::now();
        if (!open_device()) return;
        now_us += uint64_t(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before).count());
    }
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    track_.push(now_us, hz);
    SDL_UnlockAudioDevice(device_);
}

void Speaker::idle(uint64_t now_us) {
    if (device_ != 0 && !sounding_ && now_us - silent_since_us_ > CLOSE_AFTER_US) close_device();
}

uint64_t Speaker::next_change_us() const {
    if (device_ == 0 || sounding_) return UINT64_MAX;
    return silent_since_us_ + CLOSE_AFTER_US + 1;
}

void Speaker::close_device() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void Speaker::close() {
    close_device();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    enabled_ = false;
}

void Speaker::fill(void* self, Uint8* stream, int bytes) {
    auto& s = *static_cast<Speaker*>(self);
    s.track_.render(reinterpret_cast<int16_t*>(stream), bytes / int(sizeof(int16_t)));
}

}  // namespace host::sdl
