/*
 * Runs the game in a browser page through functions that the page supplies in JavaScript.
 * present() turns a frame into canvas colours and marks it changed; flush() hands it over when
 * waitKey() has no key to return, or when the program ends. Input comes the other way: takeKey()
 * pulls packed integers from the page and unpacks them into a KeyEvent. The free functions at the
 * end cut a path down to its file name for the browser's storage, and pass questions, notes and
 * tab locks to the page.
 */
#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <iostream>

#include "base/code_page.h"
#include "platform/local_time.h"
#include "platform/palette.h"

// web_library.js
extern "C" {
void web_open();
void web_show_frame(const uint32_t* rgba);
// A negative answer means nothing is queued. The array needs room for four numbers: kind, x, y and
// wheel notches.
int web_take_key(int32_t* pointer);
void web_text_entry(int left, int top, int right, int bottom, int digitsOnly);
void web_wait(int ms);
void web_keys_emptied();
void web_sound(int hz);
void web_no_sound();
int web_restore_files(const char* dir, const char* names);
void web_read_file(const char* name, const char* path);
// Answers 1 when kept and 2 when another tab changed the file; other values count as refused.
int web_keep_file(const char* name, const char* data, int size, int ifUnchanged);
void web_accept_found(const char* name);
void web_keep_file_soon(const char* name, const char* data, int size);
void web_forget_file(const char* name);
int web_ask(const char* question, const char* answers);
void web_note(const char* text);
void web_warn_on_leave(int on);
void web_hold(const char* name, int on);
int web_held_elsewhere(const char* name);
void web_program_ended(int code);
// The seed travels as decimal text because a JavaScript number holds integers exactly only up to
// 2^53.
void web_seed(const char* decimal, int fromAddress);
void web_record_add(const char* text);
void web_record_take_back(int count);
void web_show_dialog(const char* json);
void web_say(const char* text);
}

namespace {

// How web_take_key hands over a typed character: the flag and its code point;
// and a pointer event: the flag, with its kind, x, y and notches written out.
constexpr int kTextFlag = 0x40000000;
// Both flags lie above bit 16, the highest an ordinary key uses, and above the last Unicode code
// point, 0x10FFFF, so the three forms cannot be confused.
constexpr int kPointerFlag = 0x20000000;

// The canvas's bytes in memory are R, G, B, A.
constexpr uint32_t Rgba(int colour) {
    // WebAssembly is little-endian, so red goes in the lowest byte: red 0xAA, green 0x55, blue 0
    // gives 0xFF0055AA, stored as AA 55 00 FF.
    return 0xFF000000u | (uint32_t(kEgaPalette[colour][2]) << 16) | (uint32_t(kEgaPalette[colour][1]) << 8) |
           kEgaPalette[colour][0];
}

constexpr uint32_t kRgba[16] = {Rgba(0), Rgba(1), Rgba(2),  Rgba(3),  Rgba(4),  Rgba(5),  Rgba(6),  Rgba(7),
                                Rgba(8), Rgba(9), Rgba(10), Rgba(11), Rgba(12), Rgba(13), Rgba(14), Rgba(15)};

// Working byte by byte is sound here: the bytes of a multi-byte UTF-8 character are all 0x80 or
// above, so none is mistaken for a quote or backslash.
std::string Json(const std::string& text) {
    std::string out = "\"";
    for (char c : Utf8LineFromCodePage(text)) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Json(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? "," : "") + Json(texts[i]);
    return out + "]";
}

// Mixes the wall clock with the page's own running time, shifted up so that the two overlap less.
uint64_t ClockSeed() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(emscripten_get_now() * 1000) << 17);
}

}  // namespace

// start_ is the zero of nowMs(), and the frame begins filled with colour 0.
WebPlatform::WebPlatform(std::optional<uint64_t> seed)
    : seed_(seed ? *seed : ClockSeed()),
      start_(emscripten_get_now()),
      rgba_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, kRgba[0]) {
    web_open();
    // Chosen now, not when the game first asks, so that the page shows it
    // from the start: the same seed plays the same game again.
    web_seed(std::to_string(seed_).c_str(), seed.has_value() ? 1 : 0);
}

void WebPlatform::present(const uint8_t* pixels) {
    // pixels must hold a whole screen, one byte per pixel. The mask keeps the index inside the
    // table of 16: a byte of 18 is drawn as colour 2.
    for (std::size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = kRgba[pixels[i] & 15];
    frameChanged_ = true;
}

// Several frames presented between two waits cost one upload, and the last one wins.
void WebPlatform::flush() {
    if (!frameChanged_) return;
    frameChanged_ = false;
    web_show_frame(rgba_.data());
}

bool WebPlatform::takeKey(KeyEvent& out) {
    int32_t pointer[4] = {};
    // The loop goes round again only after a character that has no code in the font, so one such
    // character does not hide the keys queued behind it.
    for (int k; (k = web_take_key(pointer)) >= 0;) {
        if (k == kPointerFlag) {
            out = KeyEvent{};
            out.pointer = static_cast<KeyEvent::Pointer>(pointer[0]);
            out.x = static_cast<int16_t>(pointer[1]);
            out.y = static_cast<int16_t>(pointer[2]);
            out.wheel = static_cast<int16_t>(pointer[3]);
        } else if (k & kTextFlag) {
            const int code = CodePageFromUnicode(static_cast<uint32_t>(k & ~kTextFlag));
            if (code < 0) continue;  // a character the font lacks types nothing
            out = KeyEvent{static_cast<uint8_t>(code), 0, false};
        } else {
            // For example 0x14800 unpacks to first 0, second 0x48, extended true.
            out = KeyEvent{static_cast<uint8_t>(k & 0xFF), static_cast<uint8_t>(k >> 8 & 0xFF), (k >> 16 & 1) != 0};
        }
        return true;
    }
    return false;
}

// Keys arrive only while the program waits, so a key test needs no wait.
bool WebPlatform::pollKey(KeyEvent& out) { return takeKey(out); }

// A key already queued is returned even when the deadline has passed, and the frame is shown
// before the deadline is checked, so a wait that times out at once still updates the canvas. A
// negative deadline waits for a key without limit.
bool WebPlatform::waitKey(int64_t deadlineMs, KeyEvent& out) {
    for (;;) {
        if (takeKey(out)) return true;
        flush();
        const int64_t now = nowMs();
        if (deadlineMs >= 0 && now >= deadlineMs) return false;
        // The cap keeps the wait within an int, about 12 days; the loop measures the time again
        // after each wait, so an early return or a longer deadline does no harm.
        web_wait(deadlineMs < 0 ? -1 : static_cast<int>(std::min<int64_t>(deadlineMs - now, 1 << 30)));
    }
}

void WebPlatform::keysEmptied() { web_keys_emptied(); }

void WebPlatform::textEntryOpened(int left, int top, int right, int bottom, bool digitsOnly) {
    web_text_entry(left, top, right, bottom, digitsOnly ? 1 : 0);
}

// Corners of -1 stand for no entry box.
void WebPlatform::textEntryClosed() { web_text_entry(-1, -1, -1, -1, 0); }

// The dialog as the page's panel takes it; a choice's keys as the page
// queues keys: first | second << 8 | extended << 16.
void WebPlatform::showDialog(const DialogView& v) {
    std::string json = "{\"kind\":" + Json(v.kind) + ",\"decider\":" + std::to_string(v.decider) +
                       ",\"computer\":" + (v.computer ? "true" : "false") + ",\"title\":" + Json(v.title) +
                       ",\"lines\":" + Json(v.lines) + ",\"groups\":" + Json(v.groups) +
                       ",\"cursor\":" + std::to_string(v.cursor) + ",\"typed\":" + Json(v.typed) +
                       ",\"places\":" + std::to_string(v.places) + ",\"digitsOnly\":" +
                       (v.digitsOnly ? "true" : "false") + ",\"board\":" + Json(v.board) + ",\"choices\":[";
    for (std::size_t i = 0; i < v.choices.size(); ++i) {
        const DialogChoice& c = v.choices[i];
        json += (i ? ",{" : "{") + std::string("\"label\":") + Json(c.label) + ",\"group\":" + std::to_string(c.group) +
                ",\"keys\":[";
        // An extended key with first 0 and second 72 is written as 72 * 256 + 65536 = 83968, which
        // takeKey() unpacks to the same key.
        for (std::size_t k = 0; k < c.keys.size(); ++k)
            json += (k ? "," : "") + std::to_string(c.keys[k].first | c.keys[k].second << 8 | (c.keys[k].extended ? 1 << 16 : 0));
        json += "]}";
    }
    json += "]}";
    web_show_dialog(json.c_str());
}

void WebPlatform::say(const std::string& words) { web_say(Utf8LineFromCodePage(words).c_str()); }

// Counts from construction, and waitKey() measures its deadlines on this same clock.
int64_t WebPlatform::nowMs() { return static_cast<int64_t>(emscripten_get_now() - start_); }

TimeOfDay WebPlatform::timeOfDay() { return LocalTimeOfDay(); }

void WebPlatform::sound(int hz) { web_sound(hz); }
void WebPlatform::noSound() { web_no_sound(); }

uint64_t WebPlatform::randomSeed() { return seed_; }

void WebPlatform::consoleLine(const std::string& text) { std::cout << Utf8FromCodePage(text) << std::endl; }

void WebPlatform::ended(int code) {
    // The last frame may have been presented with no wait after it, so it would otherwise never
    // reach the canvas.
    flush();
    web_program_ended(code);
}

// Typed text is ASCII and every other character of a script too, so the
// page's count of characters is this one's.
void PageRecording::add(const std::string& text) { web_record_add(text.c_str()); }

// The page reports nothing back, so the answer is true whatever the count.
bool PageRecording::takeBack(std::size_t count) {
    web_record_take_back(static_cast<int>(count));
    return true;
}

namespace {

// The storage keeps a file under its name alone.
std::string KeptName(const std::string& path) {
    // "saves/game.txt" becomes "game.txt", and a path without a slash is used whole. Paths that
    // differ only in their directory share one stored file.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The newline goes between items, not after the last: "yes" and "no" give "yes\nno".
std::string Lines(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) out += '\n';
        out += item;
    }
    return out;
}

}  // namespace

bool RestoreKeptFiles(const std::string& dir, const std::vector<std::string>& names) {
    return web_restore_files(dir.c_str(), Lines(names).c_str()) != 0;
}

void ReadFromBrowser(const std::string& path) { web_read_file(KeptName(path).c_str(), path.c_str()); }

// The size is passed along because data() is handed over as raw bytes, not as text ending at a
// zero.
bool KeepInBrowser(const std::string& path, const std::string& text) {
    return web_keep_file(KeptName(path).c_str(), text.data(), static_cast<int>(text.size()), 0) == 1;
}

KeepOutcome KeepInBrowserIfUnchanged(const std::string& path, const std::string& text) {
    switch (web_keep_file(KeptName(path).c_str(), text.data(), static_cast<int>(text.size()), 1)) {
        case 1: return KeepOutcome::Kept;
        case 2: return KeepOutcome::ChangedElsewhere;
        default: return KeepOutcome::Refused;
    }
}

void ReplaceWhatWasFound(const std::string& path) { web_accept_found(KeptName(path).c_str()); }

// Returns nothing, so the caller cannot learn whether the write succeeded.
void KeepInBrowserSoon(const std::string& path, const std::string& text) {
    web_keep_file_soon(KeptName(path).c_str(), text.data(), static_cast<int>(text.size()));
}

void ForgetInBrowser(const std::string& path) { web_forget_file(KeptName(path).c_str()); }

int AskOnPage(const std::string& question, const std::vector<std::string>& answers) {
    std::vector<std::string> words;
    // The order is kept, so the index the page answers with fits the caller's list.
    for (const std::string& a : answers) words.push_back(Utf8FromCodePage(a));
    return web_ask(Utf8FromCodePage(question).c_str(), Lines(words).c_str());
}

void NoteOnPage(const std::string& text) { web_note(Utf8FromCodePage(text).c_str()); }

void WarnOnLeaving(bool on) { web_warn_on_leave(on ? 1 : 0); }

// The name goes to the page as given, not shortened as file names are, so HeldByAnotherTab() must
// be asked with the same spelling.
void HoldOnPage(const std::string& name, bool on) { web_hold(name.c_str(), on ? 1 : 0); }

bool HeldByAnotherTab(const std::string& name) { return web_held_elsewhere(name.c_str()) != 0; }
