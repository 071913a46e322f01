#include <cstdio>
#include "computer/board_odds.h"
#include "support/game_fixture.h"
class BoardOddsTest : public GameTest {};
TEST_F(BoardOddsTest, Print) {
    LoadBoard();
    const BoardOdds& o = OddsOfBoard(gameState);
    double sum = 0, land = 0;
    for (int s = 1; s <= 44; ++s) {
        sum += o.resting[s]; land += o.landings[s];
        std::printf("%2d %-18s rest %.4f land %.4f tot %.3f\n", s, squareNames[s].c_str(), o.resting[s], o.landings[s], o.landings[s] > 0 ? o.throwTotals[s] / o.landings[s] : 0);
    }
    std::printf("sum %.6f land/turn %.4f pay %.4f\n", sum, land, o.payChecks);
}
