/*
 * Runs the screen modules' own resets one after another and keeps no state itself.
 */
#include "screen/reset.h"

#include "screen/board_marks.h"
#include "screen/board_view.h"
#include "screen/card_picture.h"
#include "screen/console.h"
#include "screen/decider.h"
#include "screen/dialogs.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/notices.h"
#include "screen/pace.h"
#include "screen/panel.h"
#include "screen/pictures.h"
#include "screen/random.h"
#include "screen/sprites.h"

void ResetScreen() {
    ResetGraph();
    ResetKeyboard();
    // The game's generator is also built with seed 1, so its numbers start over.
    RandSeed(1);
    ResetConsole();
    // Also forgets token walks and pay checks not yet drawn.
    ResetSprites();
    ResetPictures();
    ResetCardPicture();
    ResetDialogs();
    ResetDialogWords();
    ResetDecider();
    ResetPace();
    ResetNotices();
    ResetBoardMarks();
    ResetBoardView();
}
