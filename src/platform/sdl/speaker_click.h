// The PC speaker on SDL audio: a square wave while the tone is on, at least a
// short minimum so that Sound at once followed by NoSound is still heard. The
// device is opened on the first tone and closed again after a quiet spell, so
// that no audio thread runs while the game waits at a menu.
#pragma once

#include <cstdint>

class SpeakerClick {
public:
    SpeakerClick() = default;
    ~SpeakerClick();
    SpeakerClick(const SpeakerClick&) = delete;
    SpeakerClick& operator=(const SpeakerClick&) = delete;

    void on(int hz, int64_t nowMs);
    void off(int64_t nowMs);
    // Closes the device once it has been quiet long enough.
    void tick(int64_t nowMs);
    // Milliseconds until tick() has work to do, or -1 when it has none.
    int64_t msUntilTick(int64_t nowMs) const;

    // Filled by the audio thread.
    struct Tone {
        double hz = 0;
        double phase = 0;      // 0..1 within one period
        bool on = false;
        long minLeft = 0;      // samples still owed to the minimum length
        int rate = 48000;
    };

private:
    bool open();
    void close();

    bool failed_ = false;      // no audio to be had: play silently from now on
    bool subsystem_ = false;
    uint32_t device_ = 0;
    Tone tone_;
    bool toneOn_ = false;
    int64_t quietSince_ = 0;   // when the last tone (with its minimum) ended
};
