#include "platform/key_recorder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/key_codes.h"
#include "platform/key_names.h"
#include "platform/virtual_time.h"

namespace {

// A script a person can read: lines of about this width.
constexpr std::size_t kLineWidth = 78;

bool Plain(const KeyEvent& k) { return !k.close && !k.extended && k.pointer == KeyEvent::Pointer::None; }

// A character typed as text: printable ASCII. A blank only goes on a text
// already begun; alone it is SPACE.
bool Typed(const KeyEvent& k) { return Plain(k) && k.first > kKeySpace && k.first < 127; }
bool TypedToo(const KeyEvent& k) { return Plain(k) && k.first >= kKeySpace && k.first < 127; }

std::string Escaped(uint8_t c) {
    std::string out;
    if (c == '"' || c == '\\') out += '\\';
    out += static_cast<char>(c);
    return out;
}

}  // namespace

std::string KeyToken(const KeyEvent& k) {
    if (k.close) return "CLOSE";
    const std::string at = std::to_string(k.x) + "," + std::to_string(k.y);
    switch (k.pointer) {
        case KeyEvent::Pointer::Click: return "click:" + at;
        case KeyEvent::Pointer::RightClick: return "rclick:" + at;
        case KeyEvent::Pointer::Wheel: return "wheel:" + std::to_string(k.wheel);
        case KeyEvent::Pointer::Swipe: return k.wheel > 0 ? "swipe:1" : "swipe:-1";
        case KeyEvent::Pointer::None: break;
    }
    const uint8_t code = k.extended ? k.second : k.first;
    for (const NamedKey& n : kNamedKeys)
        if (n.extended == k.extended && n.code == code) return n.name;
    if (k.extended) return "ext:" + std::to_string(code);
    if (Typed(k)) return "\"" + Escaped(code) + "\"";
    return "code:" + std::to_string(code);
}

// --- The writer ---------------------------------------------------------------------

void KeyScriptWriter::token(const std::string& text, bool lineOfItsOwn) {
    std::string sep;
    if (column_ > 0) sep = lineOfItsOwn || column_ + 1 + text.size() > kLineWidth ? "\n" : " ";
    if (sep == "\n") column_ = 0;
    out_.add(sep + text);
    column_ += static_cast<int>(text.size()) + (sep == " " ? 1 : 0);
    textOpen_ = false;
}

void KeyScriptWriter::comment(const std::string& text) {
    out_.add((column_ > 0 ? "\n# " : "# ") + text + "\n");
    column_ = 0;
    textOpen_ = false;
}

void KeyScriptWriter::key(const KeyEvent& k, int64_t sleepMs) {
    if (sleepMs < 0 && textOpen_ && TypedToo(k) && out_.takeBack(1)) {
        const std::string more = Escaped(k.first) + "\"";
        out_.add(more);
        column_ += static_cast<int>(more.size());
        return;
    }
    if (sleepMs >= 0) token("sleep:" + std::to_string(sleepMs), true);
    token(KeyToken(k), false);
    textOpen_ = Typed(k);
}

// --- The file -----------------------------------------------------------------------

RecordingFile::RecordingFile(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) why_ = std::strerror(errno);
}

RecordingFile::~RecordingFile() {
    if (file_) std::fclose(file_);
}

void RecordingFile::failed() {
    std::fprintf(stderr, "valmorada: the recording %s stops here: %s\n", path_.c_str(), std::strerror(errno));
    std::fclose(file_);
    file_ = nullptr;
}

void RecordingFile::add(const std::string& text) {
    if (!file_) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) failed();
}

// Only a file on disk can be written over: a pipe or a terminal cannot.
bool RecordingFile::takeBack(std::size_t count) {
    if (!file_) return false;
    struct stat info {};
    if (::fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const long at = std::ftell(file_) - static_cast<long>(count);
    if (at < 0 || std::fseek(file_, at, SEEK_SET) != 0) return false;
    if (::ftruncate(fileno(file_), at) != 0) failed();
    return true;
}

// --- The clock and the keys ---------------------------------------------------------

RecordingPlatform::RecordingPlatform(Platform& machine, RecordingOutput& out)
    : machine_(machine), writer_(out), seed_(machine.randomSeed()) {}

TimeOfDay RecordingPlatform::timeOfDay() { return TimeOfDayAt(int64_t{kVirtualStartSecondOfDay} * 1000 + now_); }

void RecordingPlatform::takeWaiting() {
    KeyEvent ev;
    if (waiting_.empty() && machine_.pollKey(ev)) waiting_.push_back(ev);
}

void RecordingPlatform::deliver(KeyEvent& out, bool timed) {
    out = waiting_.front();
    waiting_.pop_front();
    writer_.key(out, timed ? now_ - lastDelivered_ : -1);
    lastDelivered_ = now_;
    passedSince_ = false;
}

// The runner hands a key to a key test only when it is due by now; a key
// that came after a test had passed without one is due a millisecond later
// at the soonest, which only a wait reaches.
bool RecordingPlatform::pollKey(KeyEvent& out) {
    takeWaiting();
    if (!waiting_.empty() && !passedSince_) {
        deliver(out, true);
        return true;
    }
    passedSince_ = true;
    return false;
}

bool RecordingPlatform::waitKey(int64_t deadlineMs, KeyEvent& out) {
    if (deadlineMs < 0) {
        // A blocking wait: as long as the player takes, none of it on the
        // clock (the runner's stands still there too).
        takeWaiting();
        if (waiting_.empty()) {
            KeyEvent ev;
            while (!machine_.waitKey(-1, ev)) {
            }
            waiting_.push_back(ev);
        }
        deliver(out, false);
        return true;
    }
    const int64_t end = std::max(now_, deadlineMs);
    const int64_t soonest = passedSince_ ? now_ + 1 : now_;
    takeWaiting();
    int64_t waited = 0;
    if (waiting_.empty()) {
        const int64_t start = machine_.nowMs();
        KeyEvent ev;
        if (!machine_.waitKey(start + (end - now_), ev)) {
            now_ = end;
            passedSince_ = true;
            return false;
        }
        waiting_.push_back(ev);
        waited = machine_.nowMs() - start;
    }
    if (soonest > end) {
        // Not due at this wait in the runner: the key goes to the next one.
        now_ = end;
        passedSince_ = true;
        return false;
    }
    now_ = std::clamp(now_ + waited, soonest, end);
    deliver(out, true);
    return true;
}

std::string RecordingPlatform::consoleReadLine() {
    const std::string line = machine_.consoleReadLine();
    for (char c : line) writer_.key(KeyEvent{static_cast<uint8_t>(c), 0, false}, -1);
    writer_.key(KeyEvent{kKeyEnter, 0, false}, -1);
    lastDelivered_ = now_;
    passedSince_ = false;
    return line;
}
