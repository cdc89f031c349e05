// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker through SDL audio: a square wave at the frequency the timer
// gives, silent when the speaker is off. Each change of the speaker is played
// on its own sample, a short fixed delay after the program made it, so that
// notes and the silences between them keep their lengths whatever the size
// of the audio buffers. No audio device, or --mute, means silence, and the
// sound libraries' complaints about a missing device never reach the
// terminal. The device is opened at the first tone and closed again after a
// few seconds of silence, so that a quiet program keeps no audio thread busy.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace host::sdl {

// The speaker's changes on the host's clock, turned into samples on the sound
// card's clock. The first change is placed `lead` samples into the future;
// each later one lies as far from the one before it in samples as in host
// time, so lengths come out exact. When the two clocks have drifted so far
// that a change would fall in the past or too far ahead, it is moved just
// enough to stay in step. Not thread-safe: the speaker calls it under the
// audio device's lock.
class ToneTrack {
public:
    void start(int rate_hz, int lead_samples);
    void push(uint64_t at_us, double hz);
    void render(int16_t* out, int count);

private:
    struct Change {
        uint64_t at_us;
        double hz;
    };
    static constexpr size_t QUEUE = 64;
    std::array<Change, QUEUE> queue_{};
    size_t head_ = 0, size_ = 0;
    int rate_ = 0;
    int lead_ = 0;
    uint64_t rendered_ = 0;  // samples made so far
    bool placed_ = false;    // a change has been placed: the one below
    uint64_t anchor_us_ = 0;
    uint64_t anchor_sample_ = 0;
    double hz_ = 0;     // the tone being made
    double phase_ = 0;  // within its period, 0 to 1

    uint64_t sample_of(const Change& c, uint64_t earliest, uint64_t buffer_end);
    void fill(int16_t* out, int count);
};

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
    bool enabled_ = false;    // audio may be used
    bool subsystem_ = false;  // SDL's audio is started
    SDL_AudioDeviceID device_ = 0;
    ToneTrack track_;  // the audio thread's, under the device's lock
    bool sounding_ = false;
    uint64_t silent_since_us_ = 0;

    bool open_device();
    void close_device();
    static void fill(void* self, Uint8* stream, int bytes);
};

}  // namespace host::sdl
