// The picture files: the board halves, office markers, dice and token sprites
// with their masks, read at start-up into the buffers below.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using ImageBuffer = std::vector<uint8_t>;

constexpr std::size_t kBoardRecordSize = 56007;
constexpr std::size_t kOfficeRecordSize = 213;
constexpr std::size_t kIconRecordSize = 535;
constexpr std::size_t kCardRecordSize = 27569;
constexpr int kIconCount = 19;

extern ImageBuffer boardTop;      // released once both pages carry the board
extern ImageBuffer boardBottom;
extern std::array<ImageBuffer, 6> officeImages;
extern std::array<ImageBuffer, 6> officeMasks;
extern std::array<ImageBuffer, kIconCount> iconImages;
extern std::array<ImageBuffer, kIconCount> iconMasks;
// The part of each sprite a token stands in (22 x 17), whole and at half its
// size (11 x 9), for the modern view, which places tokens by their pictures.
extern std::array<ImageBuffer, kIconCount> wholeIconImages;
extern std::array<ImageBuffer, kIconCount> wholeIconMasks;
extern std::array<ImageBuffer, kIconCount> smallIconImages;
extern std::array<ImageBuffer, kIconCount> smallIconMasks;

void LoadBoardPicture();
void DrawBoardPicture();
void ReleaseBoardTop();
void LoadOfficePictures();
void LoadIcons();
void LoadIconMasks();   // also sizes spriteSave (sprites.h)
// Made from the sprites and their masks once both are loaded.
void MakeTokenPictures();

// Reads record `index` (from 0) of a file of fixed-size records into a buffer
// of recordSize bytes. Missing file: run-time error 2; too few records: 100;
// a record whose ImageBlock header claims more than the record holds: 100.
ImageBuffer ReadPictureRecord(const std::string& file, std::size_t recordSize, long index);

// Mask in AND mode, then the picture in OR mode, at the same corner.
void DrawMasked(int x, int y, const ImageBuffer& picture, const ImageBuffer& mask);

// No picture loaded (ResetScreen).
void ResetPictures();
