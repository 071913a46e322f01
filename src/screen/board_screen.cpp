#include "screen/board_screen.h"

#include "screen/board_marks.h"
#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/notices.h"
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
    MakeTokenPictures();
    InitSprites();
    FlipPages();
    // The modern view's marks go on the board as it is now, without pieces.
    ReadyBoardMarks();
    WatchTheGame();
}
