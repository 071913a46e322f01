// The rules "help.txt" as F2 shows them: any bytes are read without harm and
// only up to the limit; a sound file gives exactly the pages its lines make,
// anything else only says what is wrong; F2 over a message shows each page's
// heading (or the problem), puts the screen back as it was and leaves the
// message to its own Enter.
//
// Input: byte 0: a limit of 16 + 16 * byte 0 bytes the file is read with
// besides the game's own (1 MB, which no input reaches), so that the limit
// falls anywhere in a file; then the file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "screen/dialogs.h"
#include "screen/graph.h"
#include "screen/overlays.h"
#include "state/errors.h"
#include "state/game_state.h"
#include "support/fuzz_support.h"

namespace {

constexpr int kPagePixels = kScreenWidth * kScreenHeight;

struct Reading {
    bool sound = false;
    bool cut = false;
    std::vector<std::vector<std::string>> pages;
};

std::string Trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The file as its rules define it, written independently of the game's
// reader: the first `limit` bytes, less a line the limit cuts; Ctrl-Z
// ends the text; lines end at CR LF, CR or LF; "%" alone ends a page; blank
// lines before a heading are skipped; a line over 76 characters or with a
// control character, a page over 30 lines, or no page at all: not sound.
FUZZ_UNTRACED Reading Reference(const std::string& file, std::size_t limit) {
    Reading r;
    std::string text = file.substr(0, limit);
    bool more = file.size() > limit;
    if (const std::size_t z = text.find('\x1a'); z != std::string::npos) {
        text.resize(z);
        more = false;
    }
    if (more) {
        std::size_t end = text.size();
        while (end > 0 && text[end - 1] != '\r' && text[end - 1] != '\n') --end;
        if (end > 0) text.resize(end);
    }
    // Read as UTF-8 when it is valid UTF-8, else as the font's own characters.
    text = CodePageFromFile(text);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) lines.push_back(line);
    std::vector<std::string> page;
    for (const std::string& l : lines) {
        if (l == "%") {
            if (!page.empty()) r.pages.push_back(page);
            page.clear();
            continue;
        }
        if (l.size() > 76) return {};
        for (char c : l)
            if (static_cast<unsigned char>(c) < 32 || c == 127) return {};
        if (page.empty() && Trimmed(l).empty()) continue;
        if (page.size() == 30) return {};
        page.push_back(l);
    }
    if (!page.empty()) r.pages.push_back(page);
    if (r.pages.empty()) return {};
    r.sound = true;
    r.cut = more;
    return r;
}

// Both pages after a message closed, with the keys given.
std::vector<uint8_t> AfterMessage(const std::string& keys, std::vector<std::string>& overlay) {
    HeadlessOptions options;
    options.keys = keys;
    fuzz::Session session(std::move(options));
    EnableOverlays();
    SetMessageLines("", "THE RULES", "");
    try {
        ShowMessage(MessageClose::OnEnter);
    } catch (const ProgramExit& e) {
        fuzz::Fail("exit " + std::to_string(e.code) + " with keys " + keys.substr(0, 200));
    }
    for (const std::string& line : session.transcript)
        if (line.rfind("overlay\t", 0) == 0) overlay.push_back(line);
    std::vector<uint8_t> pages(PagePixels(0), PagePixels(0) + kPagePixels);
    pages.insert(pages.end(), PagePixels(1), PagePixels(1) + kPagePixels);
    return pages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::InDirectory in(fuzz::TempDir());
    fuzz::WriteFile(kHelpFile, file);

    const std::size_t limit = 16 + 16 * std::size_t{data[0]};
    const Reading cutWant = Reference(file, limit);
    const HelpText cut = ReadHelpFile(limit);
    FUZZ_CHECK(cut.problem.empty() == cutWant.sound, "read as " + (cutWant.sound ? cut.problem : "sound"));
    FUZZ_CHECK(!cutWant.sound || cut.pages == cutWant.pages, "pages differ from the file's lines");
    FUZZ_CHECK(cut.cut.empty() == !cutWant.cut, "the cut told as '" + cut.cut + "'");
    FUZZ_CHECK(!cutWant.cut ||
                   cut.cut == "The rest of help.txt, past " + std::to_string(limit) + " bytes, was left out.",
               cut.cut);

    const Reading want = Reference(file, kHelpMaxBytes);
    const HelpText help = ReadHelpFile();
    FUZZ_CHECK(help.problem.empty() == want.sound, "read as " + (want.sound ? help.problem : "sound"));
    FUZZ_CHECK(!want.sound || help.pages == want.pages, "pages differ from the file's lines");
    FUZZ_CHECK(help.cut.empty(), "a file within the limit told as cut");

    // F2 over a message, every page turned, Esc, and the message's Enter.
    const int pages = static_cast<int>(help.pages.size());
    std::string keys = "F2";
    // The transcript writes the font's characters as UTF-8.
    std::string shown = "overlay\thelp";
    if (pages == 0) shown += "\t" + Utf8FromCodePage(help.problem);
    for (int p = 0; p < pages; ++p) {
        if (p > 0) keys += " PGDN";
        shown += "\t" + Utf8FromCodePage(Trimmed(help.pages[p][0]));
    }
    keys += " ESC ENTER";

    static const std::vector<uint8_t> without = [] {
        std::vector<std::string> none;
        return AfterMessage("ENTER", none);
    }();
    std::vector<std::string> overlay;
    const std::vector<uint8_t> with = AfterMessage(keys, overlay);
    FUZZ_CHECK(overlay.size() == 1, std::to_string(overlay.size()) + " overlay lines");
    FUZZ_CHECK(overlay[0] == shown, "F2 showed '" + overlay[0].substr(0, 300) + "'");
    FUZZ_CHECK(std::memcmp(with.data(), without.data(), with.size()) == 0, "F2 left pixels behind");
    return 0;
}
