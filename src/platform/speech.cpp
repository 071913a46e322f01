/*
 * Words reach the machine unchanged first, then the speech service as UTF-8.
 */
#include "platform/speech.h"

#include "base/code_page.h"

void SpeakingPlatform::say(const std::string& words) {
    machine_.say(words);
    speech_.speak(Utf8LineFromCodePage(words));
}
