// The square pictures of "cards.pix", shown in the card area over the board.
#pragma once

#include "screen/pictures.h"

extern int cardPictureLeft;   // always 65
extern int cardPictureTop;    // 50, or 12 for a raised picture
extern ImageBuffer cardSave;
// Whether a square's picture is up in the card area.
extern bool pictureShown;

void OpenCardsFile();    // run-time error 2 when missing
void CloseCardsFile();   // and forgets the pictures read from it
void AllocateCardSave(); // and saves the board under the card area at (65, 50)
// n = 0 removes the picture shown; nothing checks that one is. A picture
// missing or damaged in the file is run-time error 100 the first time it is
// shown; once read it is not read again while the file stays open.
void ShowCardPicture(int n);
// Takes the picture in the card area down and clears pictureShown, whether
// or not the flag said one was up.
void TakeDownPicture();
// The same only when pictureShown says one is up.
void RemoveShownPicture();

// "cards.pix" closed, the area in its first place, nothing saved or shown
// (ResetScreen).
void ResetCardPicture();
