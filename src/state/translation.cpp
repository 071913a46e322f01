/*
 * Turns the game's English texts into those of the chosen language. SetLanguage reads a
 * translation file, has ParseTranslation split it into entries and faults, and replaces the
 * language code and the map of texts, both shared by the whole program, only when there is no
 * fault. Tr looks texts up in that map, and FillIn puts the values in afterwards.
 * RetranslateSquareNames is called last, once the new map is in place.
 */
#include "state/translation.h"

#include <sys/stat.h>

#include "base/code_page.h"
#include "state/game_state.h"
#include "state/text_lines.h"

namespace {

// Kept in functions: the square names are made at start-up, before this
// file's own globals could be.
std::string& LanguageCode() {
    static std::string code = "en";
    return code;
}
std::map<std::string, std::string>& Texts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

// The quoted text after a keyword, with its escapes undone; false when the
// line is not `keyword "..."`.
bool Quoted(std::string_view line, std::string_view keyword, std::string& out) {
    if (line.substr(0, keyword.size()) != keyword) return false;
    line.remove_prefix(keyword.size());
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') return false;
    line = line.substr(1, line.size() - 2);
    out.clear();
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // A backslash passes the next character through as it is, so \n gives the letter n. One
        // that stands last inside the quotes has nothing to escape and is kept.
        if (c == '\\' && i + 1 < line.size()) {
            c = line[++i];
        } else if (c == '"') {
            return false;
        }
        out.push_back(c);
    }
    return true;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string Tr(std::string_view english) {
    const auto& texts = Texts();
    // The map is empty in English, which spares building a key for the search.
    if (texts.empty()) return std::string(english);
    const auto it = texts.find(std::string(english));
    return it == texts.end() ? std::string(english) : it->second;
}

std::string FillIn(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // Only one digit counts: %12 is the first value followed by a 2. A number without a
            // value, such as %3 with two values, vanishes. Inserted values are not scanned again,
            // so a % in them stays.
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) out += values[n];
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

TranslationFile ParseTranslation(std::string_view utf8) {
    TranslationFile file;
    TextBuffer in{utf8};
    std::string line, english, text;
    bool open = false;  // an msgid waits for its msgstr
    int number = 0, openedAt = 0;
    const auto fault = [&](int at, const std::string& what) {
        file.faults.push_back("line " + std::to_string(at) + ": " + what);
    };
    while (ReadTextLine(in, line, std::string::npos)) {
        ++number;
        std::string_view l = line;
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        if (l.empty() || l.front() == '#') continue;
        if (Quoted(l, "msgid", text)) {
            // The earlier entry is reported at its own line; the new msgid then takes its place.
            if (open) fault(openedAt, "an English text without its translation");
            english = CodePageFromUtf8(text);
            open = true;
            openedAt = number;
        } else if (Quoted(l, "msgstr", text)) {
            if (!open) {
                fault(number, "a translation without its English text");
                continue;
            }
            open = false;
            // The entry is already closed here, so an empty translation is no fault.
            if (text.empty()) continue;  // not translated yet: English shows
            // emplace leaves the first translation in the map when the English text comes again.
            if (!file.texts.emplace(english, CodePageFromUtf8(text)).second)
                fault(number, "\"" + english + "\" translated twice");
        } else {
            fault(number, "neither msgid \"...\" nor msgstr \"...\"");
        }
    }
    // No later msgid follows the last entry to reveal that its msgstr is missing.
    if (open) fault(openedAt, "an English text without its translation");
    return file;
}

bool IsLanguageCode(std::string_view code) {
    return !code.empty() && code.size() <= 8 && code.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
}

bool SetLanguage(std::string_view code, std::string* why, const std::string& directory) {
    const auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (code == "en") {
        LanguageCode() = "en";
        Texts().clear();
        RetranslateSquareNames();
        return true;
    }
    // The code becomes part of a path, so it is checked before any file is opened: "../es" stops
    // here.
    if (!IsLanguageCode(code))
        return fail("\"" + std::string(code) + "\" is no language code");
    const std::string path = "lang/" + std::string(code) + ".txt";
    std::string bytes;
    if (!ReadWholeFile((directory + "/" + path).c_str(), bytes)) return fail("cannot read " + path);
    TranslationFile file = ParseTranslation(bytes);
    // One fault refuses the whole file. Nothing shared has changed yet, so a failed call leaves
    // the language and its texts as they were.
    if (!file.faults.empty()) return fail(path + ", " + file.faults.front());
    LanguageCode() = std::string(code);
    Texts() = std::move(file.texts);
    RetranslateSquareNames();
    return true;
}

const std::string& Language() { return LanguageCode(); }

std::string InLanguage(const std::string& name) {
    if (Language() == "en") return name;
    const std::string local = "lang/" + Language() + "/" + name;
    // The name comes back unchecked when the language has no such file; opening it may still fail.
    return IsRegularFile(local) ? local : name;
}
