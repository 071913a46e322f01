// The settings "VALMORADA.CFG": any bytes are read without harm and give the
// values a plain reading of the lines gives; setting the game's keys and
// writing the file keeps every other line exactly as it was and reads back as
// set; a write-protected file, or one longer than a settings file can be, is
// never rewritten.
//
// Input: the file. The values set are taken from it: its size for the
// window's, its last line for the computers' pace.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/kept_settings.h"
#include "state/settings.h"
#include "support/fuzz_support.h"

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;
// Inputs well inside the limit, so that a file made longer keeps them whole.
constexpr std::size_t kMaxInput = 16 * 1024;

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && Blank(s[a])) ++a;
    while (b > a && Blank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The file's lines, split at LF alone, as written independently of the
// game's reader.
FUZZ_UNTRACED std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The key a line sets, lower case, or nothing: after a CR at its end and the
// blanks around are cut, a line of no control character (a tab aside) that
// does not start with '#' and holds '=', with 1 to 64 characters of key and
// at most 512 of value, both trimmed.
FUZZ_UNTRACED std::optional<std::pair<std::string, std::string>> Setting(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = Trim(line);
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 32 && c != '\t') || u == 127) return std::nullopt;
    }
    const std::size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) return std::nullopt;
    const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key.empty() || key.size() > 64 || value.size() > 512) return std::nullopt;
    return std::make_pair(Lower(key), value);
}

std::optional<std::string> Value(const std::vector<std::string>& lines, const std::string& key) {
    std::optional<std::string> v;
    for (const std::string& l : lines)
        if (const auto s = Setting(l); s && s->first == key) v = s->second;
    return v;
}

// The lines that set none of the game's keys, in order.
std::vector<std::string> NotTheGames(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        const auto s = Setting(l);
        bool ours = false;
        for (const SettingKey& k : SettingKeys()) ours = ours || (s && s->first == k.name);
        if (!ours) out.push_back(l);
    }
    return out;
}

// A value as the game keeps it on one line: trimmed, cut to 512 characters,
// control characters made blanks, trimmed again.
std::string AsKept(const std::string& v) {
    std::string out = Trim(v).substr(0, 512);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return Trim(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.size() > kMaxInput) return 0;
    const std::string path = fuzz::WriteTempFile(kSettingsFile, text);
    const std::vector<std::string> lines = LinesOf(text);

    Settings s = Settings::Read(path);
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    FUZZ_CHECK(s.text() == all, "a line was not kept as it was");
    for (const SettingKey& k : SettingKeys())
        FUZZ_CHECK(s.get(k.name) == Value(lines, k.name), std::string("the value of ") + k.name);

    // The game's keys set, the file written and read again.
    const std::string pace = lines.empty() ? "" : lines.back();
    s.setInt("window_width", static_cast<int>(size));
    s.setInt("window_height", static_cast<int>(size % 700));
    s.setBool("fullscreen", size % 2 == 1);
    s.set("computer_speed", pace);
    // The player's key (the game only reads it), the view's and the language's: every key
    // of the table set.
    s.setBool("speak", size % 3 == 0);
    s.set("board_view", pace);
    s.set("language", pace);
    const std::vector<std::string> after = LinesOf(s.text());
    FUZZ_CHECK(NotTheGames(after) == NotTheGames(lines), "setting changed a line of someone else's");
    const std::size_t ours = after.size() - NotTheGames(after).size();
    FUZZ_CHECK(ours == SettingKeys().size(), std::to_string(ours) + " lines for the game's keys");
    FUZZ_CHECK(s.get("window_width") == std::to_string(size), "window_width read back as set");
    FUZZ_CHECK(s.getBool("fullscreen") == (size % 2 == 1), "fullscreen read back as set");
    FUZZ_CHECK(s.getBool("speak") == (size % 3 == 0), "speak read back as set");
    FUZZ_CHECK(s.get("computer_speed") == AsKept(pace),
               "computer_speed read back as '" + s.get("computer_speed").value_or("nothing") + "'");
    FUZZ_CHECK(Settings::Parse(s.text()).text() == s.text(), "what is written does not read back the same");
    FUZZ_CHECK(s.write(path), "a file it read whole could not be written");
    FUZZ_CHECK(fuzz::ReadFile(path) == s.text(), "the file written is not the settings' text");
    FUZZ_CHECK(Settings::Read(path).text() == s.text(), "the file read again differs");

    // Write-protected: left as it is.
    const std::string written = fuzz::ReadFile(path);
    chmod(path.c_str(), 0444);
    FUZZ_CHECK(!s.write(path), "a write-protected file was replaced");
    chmod(path.c_str(), 0644);
    FUZZ_CHECK(fuzz::ReadFile(path) == written, "a write-protected file changed");

    // Longer than a settings file can be: its start is read, it is never rewritten.
    const std::string longer = text + "\n#" + std::string(kMaxFileBytes, '#') + "\n";
    fuzz::WriteFile(path, longer);
    Settings big = Settings::Read(path);
    for (const SettingKey& k : SettingKeys())
        FUZZ_CHECK(big.get(k.name) == Value(lines, k.name), std::string("long: the value of ") + k.name);
    big.setBool("fullscreen", true);
    FUZZ_CHECK(!big.write(path), "a file longer than a settings file was rewritten");
    FUZZ_CHECK(fuzz::ReadFile(path) == longer, "a file longer than a settings file changed");
    return 0;
}
