// The four overlay keys, open at any wait once the board is up: F2 the rules,
// F3 the computers' pace, F4 who owns what, F5 what happened. An overlay draws
// over the shown page, reads its own keys from the backend, and puts the
// screen and the drawing state back exactly as they were; the game never sees
// its keys and nothing of the game changes. When it closes it writes an
// `overlay` transcript line: its name and the texts it showed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// From now on (the board is up) F2..F5 open the overlays.
void EnableOverlays();

// The help file, pages of at most kHelpRows lines of at most kHelpColumns
// characters (the page's first line its heading), a line holding only "%"
// between pages. Anything else, or no page at all, is a damaged file.
constexpr const char* kHelpFile = "help.txt";
constexpr int kHelpColumns = 76;
constexpr int kHelpRows = 30;
// No help text comes near this; of a longer file only the lines within it are
// read, and the last page says the rest was left out.
constexpr std::size_t kHelpMaxBytes = 1 << 20;
struct HelpText {
    std::vector<std::vector<std::string>> pages;
    std::string problem;  // empty when the text is sound
    std::string cut;      // what was left out, when the file was longer
};
HelpText ParseHelp(std::string_view text);
// kHelpFile of the current directory, as F2 shows it; limit: what is read
// at most.
HelpText ReadHelpFile(std::size_t limit = kHelpMaxBytes);

// The colour that marks player p's businesses in the table overlay.
int OwnerColour(int player);
// Where the table overlay marks square s: its badge's top-left corner.
void OwnerMarkCorner(int square, int& x, int& y);
constexpr int kOwnerMarkSize = 12;
