// The language of the game, kept in the settings file from one run to the
// next.
#pragma once

#include <optional>
#include <string>

// Sets the language: the one chosen for this run (the window's --lang, the
// page's), which is kept for the next, else the one the settings file names,
// else English. A language the game has no file for leaves it in English,
// which standard error says.
void UseLanguage(const std::optional<std::string>& chosen);
