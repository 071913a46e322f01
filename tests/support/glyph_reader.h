// Reads text back from a page of the graphics layer, so a screen test can check
// what a box really shows and where.
//
// A character cell is 8 x 8 pixels; cell i of a line starting at (x, y) is the
// cell whose top-left corner is (x + 8i, y). A cell reads as the character
// whose glyph has its set bits exactly on the cell's "ink" pixels and nowhere
// else; a cell that matches no glyph reads as '?'. A cell without ink reads as
// a blank ' ' (codes 0 and 255 look the same). Pixels off the page are never
// ink. Every other character reads as its own code, so "\x10" is the menu
// cursor and "\x1E" the group mark.
//
//   ReadText(page, x, y, n, colour)        ink = pixels of exactly `colour`
//   ReadTextOn(page, x, y, n, background)  ink = every pixel not `background`
//
// Example: EXPECT_EQ(ReadText(1, 168, 108, 5, 15), "Hello");
#pragma once

#include <optional>
#include <string>
#include <utility>

std::string ReadText(int page, int x, int y, int chars, int colour);
std::string ReadTextOn(int page, int x, int y, int chars, int background);

// The top-left corner of the first place (scanning rows top down, each left to
// right, at every pixel position) where `text` reads in ink of `colour`.
std::optional<std::pair<int, int>> FindText(int page, const std::string& text, int colour);
