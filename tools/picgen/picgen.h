// The picture generator's parts: the art book read from data/art, the two
// fonts, and the makers of each picture file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "canvas.h"

// Every picture of data/art/*.txt by name. A picture starts with a line
// "= name" and runs to the next blank line; one character per pixel, the
// colour number in hex, '.' outside the shape; '#' starts a comment line.
class ArtBook {
public:
    void LoadDirectory(const std::string& dir);
    void LoadText(const std::string& text, const std::string& source);
    const Canvas& Get(const std::string& name) const;
    bool Has(const std::string& name) const { return pics_.count(name) != 0; }

private:
    std::map<std::string, Canvas> pics_;
};

// The little board font (from the art book) and the game's 8 x 8 font.
int SmallTextWidth(const ArtBook& art, const std::string& text);
void SmallText(Canvas& c, const ArtBook& art, int x, int y, const std::string& text, uint8_t colour);
constexpr int kSmallLineHeight = 6;
// The little font's glyphs are this high; an accented capital has a row more.
constexpr int kSmallGlyphHeight = 5;
int BigTextWidth(const std::string& text, int scaleX = 1);
void BigText(Canvas& c, int x, int y, const std::string& text, uint8_t colour, int scaleX = 1, int scaleY = 1);
// Centred on the middle x of the rectangle's columns.
void BigTextCentred(Canvas& c, int x1, int x2, int y, const std::string& text, uint8_t colour, int scaleX = 1,
                    int scaleY = 1);

// The board's name lines per square, from data/art/labels.list.
using Labels = std::map<int, std::vector<std::string>>;
Labels LoadLabels(const std::string& path);

// The full 640 x 350 board.
Canvas MakeBoard(const ArtBook& art, const Labels& labels);

// The 19 sprite pictures with transparency (kClear outside the shape).
std::vector<Canvas> MakeSprites(const ArtBook& art);
// Makes picture 10 hide picture 9 beneath it on this board.
void CoverTumbleFrame(std::vector<Canvas>& sprites, const Canvas& board);
// The office markers 0..5 (0 the empty one, plain cell colour).
std::vector<Canvas> MakeMarkers(const ArtBook& art);
// The 44 square pictures, picture n at index n - 1.
std::vector<Canvas> MakeCards(const ArtBook& art);

// Colours of the board that several parts share.
constexpr uint8_t kCellColour = 15;
constexpr uint8_t kCentreColour = 10;
constexpr uint8_t kLineColour = 0;
uint8_t BandColour(int square);  // 0 = no band
bool HasMarker(int square);
// The picture of a square that is not a business (art name), else "".
std::string SquareIcon(int square);
