// A player leaving the game: the board is cleared of him, and the last one
// left wins.
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "rules_fixture.h"
#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/sprites.h"
#include "state/game_state.h"

namespace {

using DropOutTest = RulesTest;

// With two seated, the one who stays has won; with three, the game goes on and only the leaving is
// announced.
TEST_F(DropOutTest, TheLastPlayerLeftIsDeclaredWinner) {
    struct Case {
        int players;
        bool winner;
    } cases[] = {{2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        // Parentheses are needed: they give that many seats, all computers, so no message waits
        // for a key.
        Seat(std::vector<bool>(c.players, true));
        gameOver = false;
        transcript.clear();

        DropOut(1);

        std::vector<std::string> expected{Middle("ANN IS DROPING OUT")};
        if (c.winner) expected.push_back(Message("WE HAVE A WINNER!!", "", "BOB"));
        EXPECT_EQ(Lines("message"), expected);
        EXPECT_EQ(gameOver, c.winner);
        // Icon 0 marks a player as out of the game.
        EXPECT_EQ(players[1].icon, 0);
    }
}

TEST_F(DropOutTest, OfficesAreDemolishedAndBusinessesGoBackToTheBankAsTheyAre) {
    Seat({true, true, true});
    for (int s : {19, 21, 22}) {
        squares[s].owner = 2;
        squares[s].offices = 4;
    }
    squares[7].owner = 2;
    squares[7].bankrupt = true;
    // Another player's square, which must come through with its owner and office unchanged.
    squares[8].owner = 3;
    squares[8].offices = 1;
    players[2].cash = 1234;

    DropOut(2);

    for (int s : {19, 21, 22, 7}) {
        EXPECT_EQ(squares[s].owner, 0) << s;
        EXPECT_EQ(squares[s].offices, 0) << s;
    }
    // The bank takes the business back still bankrupt; only owner and offices are reset.
    EXPECT_TRUE(squares[7].bankrupt);
    EXPECT_EQ(squares[8].owner, 3);
    EXPECT_EQ(squares[8].offices, 1);
    // The leaver gets nothing for the twelve offices torn down.
    EXPECT_DOUBLE_EQ(players[2].cash, 1234);
}

TEST_F(DropOutTest, TokenIsParkedLabelClearedOnBothPagesAndPictureRemoved) {
    Seat({true, true, true});
    players[2].position = 13;
    // Entry 12 is player 2's token. It starts on his square, so that the move to the parking place
    // can be seen.
    targetX[12] = squares[13].tokenX;
    targetY[12] = squares[13].tokenY;
    RedrawTokens();
    ShowCardPicture(squares[13].picture);
    pictureShown = true;

    DropOut(2);

    // A page is 640 pixels wide, so x = 700 is outside the picture.
    EXPECT_EQ(targetX[12], 700);
    EXPECT_EQ(targetY[12], 1 + 42);
    EXPECT_FALSE(pictureShown);
    const int top = 25 + 42;
    // Both pages are checked, since a name left on one would come back when that page is shown.
    // The area is 81 by 9 pixels, 729 in all, and each must have colour 3; counting the wrong ones
    // gives one failure per page.
    for (int page : {0, 1}) {
        const uint8_t* pixels = PagePixels(page);
        int wrong = 0;
        for (int y = top; y <= top + 8; ++y)
            for (int x = 554; x <= 554 + 80; ++x) wrong += pixels[y * 640 + x] != 3;
        EXPECT_EQ(wrong, 0) << "page " << page;
    }
}

// With a human at the table the end of the game waits for him, whoever's turn
// it was; a game of computers ends by itself. Nothing of the leaver follows.
TEST_F(DropOutTest, TheWinnerWaitsForEnterWhenAHumanIsAtTheTable) {
    struct Case {
        const char* what;
        std::vector<bool> computers;
        bool waits;
    } cases[] = {
        {"a human wins on a computer's turn", {false, true}, true},
        {"a computer wins after the human left", {true, true, false}, true},
        {"computers only", {true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seat(c.computers);
        // The only human has already left, yet his seat still makes the end wait for ENTER.
        if (c.computers.size() == 3) players[3].icon = 0;  // gone before
        currentPlayer = 2;
        gameOver = false;
        // The leaver stands on a rent he cannot pay, with nothing to sell.
        for (int s = 1; s <= kSquareCount; ++s) squares[s].owner = 0;
        // Player 1 owns the square and player 2 has $10 and no business, so the landing itself
        // leads to his leaving and to player 1's win.
        squares[8].owner = 1;
        players[2].position = 8;
        players[2].cash = 10;
        transcript.clear();
        Keys(c.waits ? "ENTER" : "");

        LandOnSquare(2);

        EXPECT_TRUE(gameOver);
        EXPECT_EQ(Lines("message").back(), Message("WE HAVE A WINNER!!", "", players[1].name.str()));
        EXPECT_EQ(transcript.back(), Lines("message").back()) << "something followed the win";
        // A win that did not wait would leave the ENTER unread.
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
}

}  // namespace
