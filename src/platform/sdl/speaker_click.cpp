#include "platform/sdl/speaker_click.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>

namespace {

// A click must last this long to be heard at all; the game switches the tone
// off straight after switching it on.
constexpr int kMinimumMs = 18;
// Kept open this long after the last tone: the dice clicks come in bursts.
constexpr int kKeepOpenMs = 2000;
constexpr int16_t kAmplitude = 5000;

void Fill(void* user, Uint8* stream, int len) {
    auto* tone = static_cast<SpeakerClick::Tone*>(user);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int n = len / static_cast<int>(sizeof(int16_t));
    const double step = tone->hz / tone->rate;
    for (int i = 0; i < n; ++i) {
        if (tone->on || tone->minLeft > 0) {
            out[i] = tone->phase < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
            tone->phase += step;
            if (tone->phase >= 1.0) tone->phase -= 1.0;
            if (tone->minLeft > 0) --tone->minLeft;
        } else {
            out[i] = 0;
        }
    }
}

extern "C" void DiscardAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library prints its complaints (no sound card, no default device)
// on standard error from inside SDL's audio, where nothing of ours can say
// them better; a game without sound plays silently. SDL loads the same
// library, so the quiet handler set here is the one it meets.
void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(DiscardAlsaMessage);
    // Kept loaded for the rest of the run: SDL's use of it must keep the handler.
}

}  // namespace

SpeakerClick::~SpeakerClick() {
    close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SpeakerClick::open() {
    if (device_) return true;
    if (failed_) return false;
    if (!subsystem_) {
        QuietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failed_ = true;
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = Fill;
    want.userdata = &tone_;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        failed_ = true;
        return false;
    }
    tone_ = Tone{};
    tone_.rate = have.freq > 0 ? have.freq : 48000;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SpeakerClick::close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SpeakerClick::on(int hz, int64_t nowMs) {
    toneOn_ = true;
    if (hz <= 0 || !open()) return;
    SDL_LockAudioDevice(device_);
    const bool wasSounding = tone_.on || tone_.minLeft > 0;
    tone_.hz = std::min(hz, tone_.rate / 2);
    tone_.on = true;
    if (!wasSounding) tone_.phase = 0;
    tone_.minLeft = static_cast<long>(tone_.rate) * kMinimumMs / 1000;
    SDL_UnlockAudioDevice(device_);
}

void SpeakerClick::off(int64_t nowMs) {
    if (!toneOn_) return;
    toneOn_ = false;
    quietSince_ = nowMs + kMinimumMs;
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    tone_.on = false;
    SDL_UnlockAudioDevice(device_);
}

void SpeakerClick::tick(int64_t nowMs) {
    if (device_ && !toneOn_ && nowMs >= quietSince_ + kKeepOpenMs) close();
}

int64_t SpeakerClick::msUntilTick(int64_t nowMs) const {
    if (!device_ || toneOn_) return -1;
    return std::max<int64_t>(0, quietSince_ + kKeepOpenMs - nowMs);
}
