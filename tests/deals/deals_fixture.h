// Shared set-up of the dealing tests: hand-made pictures in a temporary run
// directory, a board whose businesses carry simple known amounts, and seats
// filled with named players. The backend reports its waits, so a test can read
// the deal screen while it waits for a key.
#pragma once

#include <string>
#include <vector>

#include "game/game.h"
#include "screen/board_screen.h"
#include "screen/card_picture.h"
#include "screen/sprites.h"
#include "screen/screen_support.h"
#include "state/game_state.h"

class DealsTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        synthetic::WriteGameFiles(".");
        PrepareBoardScreen();
        InstallGameHooks();  // F1 to the options menu
        SetBoard();
        transcript.clear();
    }

    // Businesses: price 100·s, liquidation 50·s, recovery 60·s, office cost
    // 10·s, picture s; the colour groups as the board tables give them, the
    // quartets group 8, the pair 9.
    static void SetBoard() {
        for (int s = 1; s <= kSquareCount; ++s) {
            Square& sq = squares[s];
            sq = Square{};
            sq.group = 10;
            sq.tokenX = static_cast<int16_t>(60 + 10 * s);
            sq.tokenY = 300;
        }
        for (uint8_t s : ownableSquares) {
            Square& sq = squares[s];
            sq.price = static_cast<int16_t>(100 * s);
            sq.liquidationValue = static_cast<int16_t>(50 * s);
            sq.recoveryCost = static_cast<int16_t>(60 * s);
            sq.officeCost = static_cast<int16_t>(10 * s);
            sq.picture = s;
            sq.group = InQuartetA(s) || InQuartetB(s) ? 8 : 9;
        }
        for (int g = 0; g < 8; ++g)
            for (uint8_t m : groupMembers[g])
                if (m != 0) squares[m].group = static_cast<uint8_t>(g);
    }


    static void Own(int player, std::initializer_list<int> businesses) {
        for (int s : businesses) squares[s].owner = static_cast<uint8_t>(player);
    }

    static std::string Message(const std::string& l1, const std::string& l2, const std::string& l3) {
        return Tabs({"message", l1, l2, l3});
    }
    static std::string Middle(const std::string& text) { return Message("", text, ""); }
    static std::string Name(int s) {
        std::string n = squareNames[s];
        return n.erase(n.find_last_not_of(' ') + 1);
    }
};
