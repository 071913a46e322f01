// speech-dispatcher's client library, loaded at run time: the window runs on
// a desktop without it (the package does not depend on it), and is then
// silent. Only the three calls the game makes are taken from it, declared as
// its API has them.
#include <dlfcn.h>

#include "platform/speech.h"

namespace {

struct SpdConnection;
// The library's SPD_MODE_SINGLE and SPD_TEXT: queued text, said in turn.
constexpr int kSingleMode = 0;
constexpr int kTextPriority = 3;

using SpdOpen = SpdConnection* (*)(const char*, const char*, const char*, int);
using SpdSay = int (*)(SpdConnection*, int, const char*);
using SpdClose = void (*)(SpdConnection*);

class DesktopSpeech : public SpeechService {
public:
    DesktopSpeech(void* library, SpdConnection* connection, SpdSay say, SpdClose close)
        : library_(library), connection_(connection), say_(say), close_(close) {}
    ~DesktopSpeech() override {
        close_(connection_);
        dlclose(library_);
    }
    DesktopSpeech(const DesktopSpeech&) = delete;
    DesktopSpeech& operator=(const DesktopSpeech&) = delete;

    void speak(const std::string& words) override { say_(connection_, kTextPriority, words.c_str()); }

private:
    void* library_;
    SpdConnection* connection_;
    SpdSay say_;
    SpdClose close_;
};

}  // namespace

std::unique_ptr<SpeechService> OpenDesktopSpeech() {
    void* library = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    const auto open = reinterpret_cast<SpdOpen>(dlsym(library, "spd_open"));
    const auto say = reinterpret_cast<SpdSay>(dlsym(library, "spd_say"));
    const auto close = reinterpret_cast<SpdClose>(dlsym(library, "spd_close"));
    SpdConnection* connection = open && say && close ? open("valmorada", "main", nullptr, kSingleMode) : nullptr;
    if (!connection) {
        dlclose(library);
        return nullptr;
    }
    return std::make_unique<DesktopSpeech>(library, connection, say, close);
}
