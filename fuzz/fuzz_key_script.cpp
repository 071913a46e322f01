// The key script of the headless runner: any text either parses to keys the
// keyboard layer can take or is refused with a one-line message; the keys,
// written out again in the script's own words, parse to the same keys.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/fuzz_support.h"

namespace {

std::string Write(const std::vector<ScriptKey>& keys) {
    std::string out;
    for (const ScriptKey& k : keys) {
        if (k.sleepMs >= 0) {
            // One sleep: takes at most a year; longer holds are several in a row.
            long left = k.sleepMs;
            do {
                const long part = std::min(left, 31'536'000'000L);
                out += "sleep:" + std::to_string(part) + " ";
                left -= part;
            } while (left > 0);
        }
        out += (k.key.extended ? "ext:" + std::to_string(k.key.second) : "code:" + std::to_string(k.key.first)) +
               "\n";
    }
    return out;
}

bool Same(const std::vector<ScriptKey>& a, const std::vector<ScriptKey>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].sleepMs != b[i].sleepMs || a[i].key.extended != b[i].key.extended ||
            a[i].key.first != b[i].key.first || (a[i].key.extended && a[i].key.second != b[i].key.second))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptKey> keys;
    try {
        keys = ParseKeyScript(text);
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        FUZZ_CHECK(message.find('\n') == std::string::npos && message.find('\r') == std::string::npos,
                   "message of more than one line");
        FUZZ_CHECK(message.size() < 400, "message of " + std::to_string(message.size()) + " characters");
        return 0;
    }
    for (const ScriptKey& k : keys) {
        FUZZ_CHECK(k.sleepMs >= -1, "sleep " + std::to_string(k.sleepMs));
        FUZZ_CHECK(!k.key.extended || k.key.first == 0, "an extended key whose first code is not 0");
    }
    // No token gives more than one key, except text, which gives one a character.
    FUZZ_CHECK(keys.size() <= text.size(), "more keys than characters");
    const std::string written = Write(keys);
    std::vector<ScriptKey> again;
    try {
        again = ParseKeyScript(written);
    } catch (const std::runtime_error& e) {
        fuzz::Fail(std::string("the keys written out do not parse: ") + e.what());
    }
    FUZZ_CHECK(Same(keys, again), "the keys written out parse to other keys");

    // The backend takes them all, in order, each once.
    HeadlessOptions options;
    HeadlessPlatform platform(options);
    platform.addKeys(written);
    FUZZ_CHECK(platform.keysLeft() == keys.size(), "the backend lost keys");
    std::size_t delivered = 0;
    try {
        KeyEvent k;
        for (;;) {
            platform.waitKey(-1, k);
            FUZZ_CHECK(delivered < keys.size(), "a key more than the script holds");
            const KeyEvent& want = keys[delivered].key;
            FUZZ_CHECK(k.first == want.first && k.extended == want.extended && (!k.extended || k.second == want.second),
                       "key " + std::to_string(delivered) + " delivered differently");
            ++delivered;
        }
    } catch (const ProgramExit& e) {
        FUZZ_CHECK(e.code == kExitKeysExhausted, "exit " + std::to_string(e.code));
    }
    FUZZ_CHECK(delivered == keys.size(), "keys left behind");
    return 0;
}
