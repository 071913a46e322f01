// ResetProgram: after a game's worth of use, every layer is as a fresh
// program has it, so that many games in one process (soak, fuzzing) do not
// lean on each other.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/game.h"
#include "screen/card_picture.h"
#include "screen/console.h"
#include "screen/dialogs.h"
#include "screen/graph.h"
#include "screen/hooks.h"
#include "screen/keyboard.h"
#include "screen/pictures.h"
#include "screen/random.h"
#include "screen/sprites.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

namespace {

class ResetProgramTest : public GameTest {};

void Options() {}

TEST_F(ResetProgramTest, LeavesNothingOfWhatWentBeforeInAnyLayer) {
    UseGameDirectory();  // pictures loaded, board drawn, tokens placed
    Seat({false, true});
    ShowCardPicture(3);
    pictureShown = true;
    RequestOptions();
    screenHooks.optionsMenu = Options;
    SetCloseOpensOptions(true);
    optionsMenuAvailable = false;
    ConsoleWriteLine("left over");
    Keys("sleep:0 ENTER");
    ASSERT_TRUE(KeyPressed());
    RandSeed(77);
    const int fresh = [] {
        RandSeed(1);
        const int r = Random(1000);
        RandSeed(77);
        return r;
    }();

    ResetProgram();

    EXPECT_EQ(playerCount, 0);
    EXPECT_FALSE(pictureShown);
    EXPECT_TRUE(optionsMenuAvailable);
    EXPECT_FALSE(TakeOptionsRequest());
    EXPECT_EQ(screenHooks.optionsMenu, nullptr);
    EXPECT_FALSE(GraphicsOpen());
    for (int page = 0; page < 2; ++page) {
        const uint8_t* p = PagePixels(page);
        EXPECT_TRUE(std::all_of(p, p + 640 * 350, [](uint8_t c) { return c == 0; })) << "page " << page;
    }
    const unsigned char* console = ConsolePixels();
    EXPECT_TRUE(std::all_of(console, console + 640 * 350, [](unsigned char c) { return c == 0; }));
    EXPECT_TRUE(iconImages[11].empty());
    EXPECT_TRUE(boardBottom.empty());
    EXPECT_TRUE(officeImages[0].empty());
    EXPECT_TRUE(cardSave.empty());
    EXPECT_EQ(cardPictureTop, 50);
    EXPECT_EQ(spriteX[11], 0);
    EXPECT_TRUE(spriteSave[11].empty());
    EXPECT_EQ(Random(1000), fresh);
    // The key already taken from the backend is gone.
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(activePage, 0);
    EXPECT_EQ(visualPage, 0);
}

}  // namespace
