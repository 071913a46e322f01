#include "platform/speech.h"

#include "platform/cp437.h"

void SpeakingPlatform::say(const std::string& words) {
    machine_.say(words);
    speech_.speak(Utf8FromCp437(words));
}
