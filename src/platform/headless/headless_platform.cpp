// The scripted backend. Time is virtual: a wait moves the clock at once to the
// moment it would have ended, so a run is as fast as the machine and the same
// every time. Keys come from the script in order; a key held back by sleep:
// is "timed" and may be taken by any wait or keyboard test once it is due, an
// untimed key only when the program blocks for a key.
#include <algorithm>
#include <utility>

#include "base/code_page.h"
#include "base/key_codes.h"
#include "platform/headless/headless_platform.h"
#include "platform/key_recorder.h"
#include "platform/virtual_time.h"

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options) : options_(std::move(options)) {
    addKeys(options_.keys);
}

bool HeadlessPlatform::openGraphics() {
    graphics_ = true;
    return true;
}

void HeadlessPlatform::closeGraphics() { graphics_ = false; }

// Nothing to show; called on every wait, so it must cost nothing.
void HeadlessPlatform::present(const uint8_t*) {}

int64_t HeadlessPlatform::dueTime(const ScriptKey& k) const { return lastDelivered_ + k.sleepMs; }

bool HeadlessPlatform::deliverDue(KeyEvent& out) {
    if (keys_.empty() || keys_.front().sleepMs < 0 || dueTime(keys_.front()) > now_) return false;
    out = keys_.front().key;
    keys_.pop_front();
    lastDelivered_ = now_;
    return true;
}

bool HeadlessPlatform::pollKey(KeyEvent& out) { return deliverDue(out); }

bool HeadlessPlatform::waitKey(int64_t deadlineMs, KeyEvent& out) {
    if (deadlineMs < 0) {
        if (keys_.empty()) {
            write("keys-exhausted");
            throw ProgramExit{kExitKeysExhausted};
        }
        if (keys_.front().sleepMs >= 0) now_ = std::max(now_, dueTime(keys_.front()));
        out = keys_.front().key;
        keys_.pop_front();
        lastDelivered_ = now_;
        return true;
    }
    // A timed wait: only a held-back key that falls due by the deadline.
    if (!keys_.empty() && keys_.front().sleepMs >= 0) {
        const int64_t due = dueTime(keys_.front());
        if (due <= std::max(now_, deadlineMs)) {
            now_ = std::max(now_, due);
            return deliverDue(out);
        }
    }
    now_ = std::max(now_, deadlineMs);
    return false;
}

int64_t HeadlessPlatform::nowMs() { return now_; }

TimeOfDay HeadlessPlatform::timeOfDay() { return TimeOfDayAt(int64_t{startSecondOfDay_} * 1000 + now_); }

void HeadlessPlatform::sound(int) {}
void HeadlessPlatform::noSound() {}

uint64_t HeadlessPlatform::randomSeed() { return options_.seed; }

bool HeadlessPlatform::consoleInWindow() { return false; }

void HeadlessPlatform::consoleLine(const std::string& text) { write("console\t" + text); }

std::string HeadlessPlatform::consoleReadLine() {
    std::string line;
    for (;;) {
        KeyEvent k;
        waitKey(-1, k);
        if (k.close) throw ProgramExit{0};  // no game yet: closing ends the program
        // As on the window's console: a click ends the line, nothing else of
        // the pointer types anything.
        if (k.pointer == KeyEvent::Pointer::Click) return line;
        if (k.pointer != KeyEvent::Pointer::None) continue;
        if (k.extended) continue;  // arrows and function keys type nothing
        if (k.first == kKeyEnter) return line;
        if (k.first == kKeyBackspace) {
            if (!line.empty()) line.pop_back();
        } else if (k.first >= kKeySpace) {
            line += static_cast<char>(k.first);
        }
    }
}

void HeadlessPlatform::write(const std::string& line) {
    if (options_.transcript) options_.transcript(line);
}

void HeadlessPlatform::addKeys(const std::string& script) {
    for (const ScriptKey& k : ParseKeyScript(script)) keys_.push_back(k);
}

void HeadlessPlatform::setStartTime(int hour, int minute, int second) {
    startSecondOfDay_ = ((static_cast<long>(hour) * 3600 + minute * 60L + second) % 86400 + 86400) % 86400;
}

namespace {

// A field of a transcript line keeps its line: a tab or line end is a blank;
// in UTF-8, as the rest of the transcript.
std::string Field(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return Utf8FromCodePage(out);
}

}  // namespace

// panel <kind> @<decider> <title> line:<text>... group:<caption>... typed:<text>
// then a choice a field, "<label> = <keys>", the one under the cursor after ">".
// Only with words asked for: a backend over this one may want them for itself.
void HeadlessPlatform::showDialog(const DialogView& view) {
    if (!options_.words) return;
    if (view.kind.empty()) {
        write("panel\tnone");
        return;
    }
    std::string line = "panel\t" + view.kind + "\t@" + std::to_string(view.decider) + (view.computer ? "c" : "") +
                       "\t" + Field(view.title);
    for (const std::string& l : view.lines) line += "\tline:" + Field(l);
    for (const std::string& g : view.groups) line += "\tgroup:" + Field(g);
    if (view.kind == "entry") line += "\ttyped:" + Field(view.typed);
    for (std::size_t i = 0; i < view.choices.size(); ++i) {
        const DialogChoice& c = view.choices[i];
        line += "\t" + std::string(static_cast<int>(i) == view.cursor ? ">" : "") + Field(c.label) + " =";
        for (const KeyEvent& k : c.keys) line += " " + KeyToken(k);
    }
    write(line);
}

void HeadlessPlatform::say(const std::string& words) {
    if (options_.words) write("say\t" + Field(words));
}
