// The one lookup of every text a player sees, keyed by the game's own English
// text. English needs no file: it is every text as written in the code and
// what shows wherever a translation lacks one. A translation is a plain text
// file, lang/<code>.txt in the game directory (UTF-8, read into the font's
// characters), of entries
//     msgid "The English text with %1 where a value goes"
//     msgstr "Its translation, %1 where the value goes in it"
// with '#' lines for comments and \" \\ inside the quotes. The values are
// filled in after the lookup, so a translation orders a sentence as its
// language needs. The game's files in a language of their own (the cards,
// the rules, the introduction) lie in lang/<code>/ under the English names.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Marks an English text kept in a table for a lookup later, where the
// language is known: the check of the translations finds it by this name.
constexpr const char* TrKey(const char* english) { return english; }

// The text in the language of the game.
std::string Tr(std::string_view english);

// %1 to %9 in text replaced by the values (a '%' before anything else stands).
std::string FillIn(std::string_view text, const std::vector<std::string>& values);

namespace tr_detail {
inline std::string Value(const std::string& s) { return s; }
inline std::string Value(const char* s) { return s; }
template <class T>
    requires std::is_arithmetic_v<T>
std::string Value(T n) {
    return std::to_string(n);
}
}  // namespace tr_detail

// The text in the language of the game with its values filled in:
// Tr("YOU OWE $%1", FormatInt(amount, 6)).
template <class... Values>
    requires(sizeof...(Values) > 0)
std::string Tr(std::string_view english, const Values&... values) {
    return FillIn(Tr(english), {tr_detail::Value(values)...});
}

// A translation file's entries and what is wrong in it (a line that is no
// entry, an entry without its translation, an English text twice); texts in
// the font's characters.
struct TranslationFile {
    std::map<std::string, std::string> texts;
    std::vector<std::string> faults;
};
TranslationFile ParseTranslation(std::string_view utf8);

// A language's code: small letters, at most eight, so that it names a file
// in lang/ and nothing elsewhere.
bool IsLanguageCode(std::string_view code);

// The language of the game: "en" (every text as written), or a code whose
// file lang/<code>.txt (in directory) was read. False, with why, when that
// file cannot be read or is damaged; the game then stays in English.
bool SetLanguage(std::string_view code, std::string* why = nullptr, const std::string& directory = ".");
const std::string& Language();

// A file of the game's in its language: lang/<code>/name when the language
// has one, else name itself.
std::string InLanguage(const std::string& name);
