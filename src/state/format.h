// Number formatting as the game's messages write it.
#pragma once
#include <string>

// A whole number right-aligned in width characters (longer numbers stand whole).
std::string FormatInt(long value, int width);
// A real rounded to `decimals` places, right-aligned in width characters.
std::string FormatReal(double value, int width, int decimals);
// Cash as whole dollars right-aligned in width; below $1, debts included, it
// is six blanks and a zero ("      0"), right-aligned in a wider field.
std::string FormatCash(double cash, int width);
// Cuts a text to at most n characters.
std::string Cut(const std::string& text, std::size_t n);
// The text without the blanks at either end (a name centred in its places).
std::string Trimmed(const std::string& text);
// The text with the blanks at either end cut and each run of blanks made
// one: a padded name or a field as words to say or to tell.
std::string Words(const std::string& text);
