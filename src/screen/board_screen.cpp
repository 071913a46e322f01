#include "screen/board_screen.h"

#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/pictures.h"
#include "screen/sprites.h"

void PrepareBoardScreen() {
    OpenCardsFile();
    LoadBoardPicture();
    FlipPages();
    DrawBoardPicture();
    FlipPages();
    DrawBoardPicture();
    // Both pages carry the board now; the upper half is not needed again.
    ReleaseBoardTop();
    AllocateCardSave();
    LoadOfficePictures();
    LoadIcons();
    LoadIconMasks();
    InitSprites();
    FlipPages();
}
