/*
 * Holds the storage for the board, office, icon, sprite and card pictures, together with
 * definitions of the calls that load and draw them. The variables are real and can be read or
 * written, but the calls throw std::logic_error with their name, except CloseCardsFile, which
 * returns normally.
 */
#include <stdexcept>
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")

#include "screen/card_picture.h"
#include "screen/pictures.h"
#include "screen/sprites.h"
ImageBuffer boardTop, boardBottom;
std::array<ImageBuffer, 6> officeImages, officeMasks;
std::array<ImageBuffer, kIconCount> iconImages, iconMasks;
void LoadBoardPicture() { NOT_BUILT("LoadBoardPicture"); }
void DrawBoardPicture() { NOT_BUILT("DrawBoardPicture"); }
void ReleaseBoardTop() { NOT_BUILT("ReleaseBoardTop"); }
void LoadOfficePictures() { NOT_BUILT("LoadOfficePictures"); }
void LoadIcons() { NOT_BUILT("LoadIcons"); }
void LoadIconMasks() { NOT_BUILT("LoadIconMasks"); }
ImageBuffer ReadPictureRecord(const std::string&, std::size_t, long) { NOT_BUILT("ReadPictureRecord"); }
void DrawMasked(int, int, const ImageBuffer&, const ImageBuffer&) { NOT_BUILT("DrawMasked"); }
// Static storage, so every position and icon number is 0 until something is assigned.
std::array<int16_t, kSpriteCount> spriteX, spriteY, targetX, targetY;
std::array<uint16_t, kSpriteCount> spriteIcon;
std::array<ImageBuffer, kSpriteCount> spriteSave;
void InitSprites() { NOT_BUILT("InitSprites"); }
void RedrawTokens() { NOT_BUILT("RedrawTokens"); }
void AnimateDice() { NOT_BUILT("AnimateDice"); }
int RollDice() { NOT_BUILT("RollDice"); }
void DrawOffices(int) { NOT_BUILT("DrawOffices"); }
void DrawPlayerLabel(int) { NOT_BUILT("DrawPlayerLabel"); }
void DrawPlayerLabels() { NOT_BUILT("DrawPlayerLabels"); }
bool OfficeMarkerCorner(int, int&, int&) { NOT_BUILT("OfficeMarkerCorner"); }
// Starting values, in place before any call here is made.
int cardPictureLeft = 65, cardPictureTop = 50;
ImageBuffer cardSave, cardPictureBuffer;
void OpenCardsFile() { NOT_BUILT("OpenCardsFile"); }
// Does nothing and does not throw, so closing is harmless even when no file was opened.
void CloseCardsFile() {}
void AllocateCardSave() { NOT_BUILT("AllocateCardSave"); }
void ShowCardPicture(int, bool) { NOT_BUILT("ShowCardPicture"); }
