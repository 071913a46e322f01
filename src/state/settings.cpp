#include "state/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "state/open_file.h"
#include "state/replace_file.h"

namespace {

// A settings file is a few lines; anything longer is not one: only its start
// is looked at, and it is never rewritten.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr std::size_t kMaxKey = 64;
constexpr std::size_t kMaxValue = 512;

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Control characters (a tab aside) mean the line is damaged, not a setting.
bool Printable(std::string_view s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 32 && c != '\t') || u == 127) return false;
    }
    return true;
}

// A value set by the game stays on its line, and is what reading it back gives.
std::string OneLine(std::string_view s) {
    std::string out(Trim(s).substr(0, kMaxValue));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return std::string(Trim(out));
}

}  // namespace

Settings Settings::Parse(std::string_view text) {
    Settings s;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        Line l{std::string(raw), "", ""};
        std::string_view line = raw;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trim(line);
        // Only a sound "key = value" line sets anything; every line is kept.
        const std::size_t eq = line.find('=');
        if (Printable(line) && !line.empty() && line.front() != '#' && eq != std::string_view::npos) {
            const std::string_view key = Trim(line.substr(0, eq));
            const std::string_view value = Trim(line.substr(eq + 1));
            if (!key.empty() && key.size() <= kMaxKey && value.size() <= kMaxValue) {
                l.key = key;
                l.value = value;
            }
        }
        s.lines_.push_back(std::move(l));
    }
    return s;
}

Settings Settings::Read(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        // Nothing at the name: a new file may be written there. Whatever else
        // stands there (a file it may not read, a folder, a pipe) is left alone.
        struct stat info {};
        Settings none;
        none.whole_ = ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
        return none;
    }
    std::string text;
    bool whole = true;
    char buf[4096];
    // One byte past the limit tells a file that is too long.
    while (text.size() <= kMaxFileBytes) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) whole = false;
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (text.size() > kMaxFileBytes) {
        // Not a settings file: its start is looked at, and it is never rewritten.
        text.resize(kMaxFileBytes);
        whole = false;
    }
    Settings s = Parse(text);
    s.whole_ = whole;
    return s;
}

std::optional<std::string> Settings::get(std::string_view key) const {
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
        if (!it->key.empty() && SameKey(it->key, key)) return it->value;
    return std::nullopt;
}

std::optional<int> Settings::getInt(std::string_view key, int min, int max) const {
    const std::optional<std::string> v = get(key);
    if (!v) return std::nullopt;
    const char* first = v->data();
    const char* last = first + v->size();
    if (first != last && *first == '+') ++first;
    int n = 0;
    const auto [ptr, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || ptr != last || first == last || n < min || n > max) return std::nullopt;
    return n;
}

std::optional<bool> Settings::getBool(std::string_view key) const {
    const std::optional<std::string> v = get(key);
    if (!v) return std::nullopt;
    for (const char* yes : {"yes", "true", "on", "1"})
        if (SameKey(*v, yes)) return true;
    for (const char* no : {"no", "false", "off", "0"})
        if (SameKey(*v, no)) return false;
    return std::nullopt;
}

void Settings::set(std::string_view key, std::string_view value) {
    const std::string k = OneLine(key).substr(0, kMaxKey);
    if (k.empty() || k.front() == '#' || k.find('=') != std::string::npos) return;
    const std::string v = OneLine(value);
    const auto isKey = [&](const Line& l) { return !l.key.empty() && SameKey(l.key, k); };
    std::size_t last = lines_.size();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (isKey(lines_[i])) last = i;
    if (last == lines_.size()) {
        lines_.push_back({k + " = " + v, k, v});
        return;
    }
    // The key keeps one line, where its last one was, with its line end.
    Line& l = lines_[last];
    const bool cr = !l.raw.empty() && l.raw.back() == '\r';
    l = {k + " = " + v + (cr ? "\r" : ""), k, v};
    std::vector<Line> kept;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (i >= last || !isKey(lines_[i])) kept.push_back(std::move(lines_[i]));
    lines_ = std::move(kept);
}

void Settings::setInt(std::string_view key, int value) { set(key, std::to_string(value)); }
void Settings::setBool(std::string_view key, bool value) { set(key, value ? "yes" : "no"); }

std::string Settings::text() const {
    std::string out;
    for (const Line& l : lines_) out += l.raw + '\n';
    return out;
}

bool Settings::write(const std::string& path, std::string* why) const {
    const auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (!whole_) return refuse("it could not be read whole");
    // Write-protected for whoever plays, or by its mode even for root: the
    // player's way of keeping the file as it is.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 &&
        ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0))
        return refuse("it is write-protected");
    if (!ReplaceFile(path, text())) return refuse("it could not be written");
    return true;
}
