// The deals a Strong computer puts to other players at the start of its turn:
// to a human an offer that shows both sides and the money and waits for his
// keys, accepted or refused, never the same one again once refused and never
// more than one a turn; to another computer through the rules, as any deal
// with a computer is, its consent asked.
#include <cmath>

#include "deals/deals.h"
#include "game/game.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

namespace {

constexpr int kHuman = 1, kStrong = 2, kClassic = 3;

class OfferTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseGameDirectory();
        InstallGameHooks();
        // The computer holds two of the first colour group; the human the
        // third, VALMORADA GRIDDERS.
        Seat({false, true});
        gameState.levels[kStrong] = ComputerLevel::Strong;
        squares[8].owner = squares[10].owner = kStrong;
        squares[11].owner = kHuman;
        currentPlayer = kStrong;
        ClearTranscript();
    }

    // Its offer to the human as the transcript has it, and the money.
    std::vector<std::string> OfferLines() const { return Lines("offer"); }
    std::vector<GameEvent> dealt;
    const ListenToEvents listen{[this](const GameEvent& e) {
        if (e.kind == EventKind::Dealt) dealt.push_back(e);
    }};
};

TEST_F(OfferTest, TheHumanSeesBothSidesAndTheMoneyAndAcceptingMakesTheDeal) {
    Keys("ENTER");
    ComputerProposesDeal(kStrong);

    const auto offers = OfferLines();
    ASSERT_EQ(offers.size(), 1u);
    const auto menus = Lines("menu");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], Tabs({"menu", "BOB OFFERS A DEAL", "Accept the deal", "Refuse", "-> 1"}));
    ASSERT_EQ(dealt.size(), 1u);
    const double paid = dealt[0].amount;
    EXPECT_GT(paid, 3400);  // more than its list price: it completes the computer's group
    EXPECT_EQ(static_cast<long>(paid) % 100, 0);
    EXPECT_EQ(offers[0], Tabs({"offer", "You give: VALMORADA GRIDDERS", "You get:  $" + FormatInt(std::lround(paid), 6), ""}));
    // The human answered it, though the computer is on turn.
    bool byHuman = false;
    for (const auto& line : written) byHuman = byHuman || line.rfind("offer\t@1\t", 0) == 0;
    EXPECT_TRUE(byHuman);

    EXPECT_EQ(squares[11].owner, kStrong);
    EXPECT_EQ(players[kHuman].cash, 25000 + paid);
    EXPECT_EQ(players[kStrong].cash, 25000 - paid);
    EXPECT_EQ(dealt[0].player, kHuman);
    EXPECT_EQ(dealt[0].other, kStrong);
    EXPECT_EQ(dealt[0].square, 11);
    EXPECT_TRUE(Has(Tabs({"message", "ANN Selling " + squareNames[11], "to BOB", "for  $" + FormatReal(paid, 8, 2)})));
    EXPECT_TRUE(gameState.refusedDeals.empty());
}

TEST_F(OfferTest, ARefusedOfferIsRememberedAndNeverMadeAgain) {
    for (const char* refusal : {"DOWN ENTER", "ESC"}) {
        SCOPED_TRACE(refusal);
        SetUp();
        Keys(refusal);
        ComputerProposesDeal(kStrong);
        ASSERT_EQ(OfferLines().size(), 1u);
        EXPECT_TRUE(dealt.empty());
        EXPECT_EQ(squares[11].owner, kHuman);
        EXPECT_EQ(players[kHuman].cash, 25000);
        ASSERT_EQ(gameState.refusedDeals.size(), 1u);
        const Deal refused = gameState.refusedDeals[0];
        EXPECT_EQ(refused.first, kStrong);
        EXPECT_EQ(refused.second, kHuman);
        EXPECT_EQ(refused.fromSecond, SquareBit(11));

        // Nothing has changed: the next turn brings no offer of the same
        // businesses unless it gives the human at least $1000 more.
        ClearTranscript();
        Keys("ESC");
        ComputerProposesDeal(kStrong);
        if (!OfferLines().empty()) {
            const Deal again = gameState.refusedDeals.back();
            EXPECT_TRUE(again.fromSecond != refused.fromSecond || again.cash >= refused.cash + 1000);
        }
        // The later refusal of the same businesses replaces the first.
        EXPECT_EQ(gameState.refusedDeals.size(), 1u);
    }
}

TEST_F(OfferTest, OneOfferATurnThoughTheComputerThrowsDoubles) {
    players[kStrong].position = 1;
    // Doubles to JOKE CELLAR's neighbour and again, then a plain throw.
    ForceDice({{1, 1}, {2, 2}, {1, 2}});
    Keys("DOWN ENTER");
    bool turnDone = false;
    while (!turnDone && !gameOver) ComputerTurn(kStrong, turnDone);
    EXPECT_EQ(OfferLines().size(), 1u);
}

TEST_F(OfferTest, AHumanHandedToTheComputerAtTheOfferHasItsComputerAnswer) {
    // F1, "Computer take over player", ANN: the offer is her computer's to answer.
    Keys("F1 ENTER ENTER");
    ComputerProposesDeal(kStrong);
    EXPECT_TRUE(players[kHuman].isComputer);
    // Classic plays her now and sells what completes a group only for what
    // it adds to the buyer's holdings, which is more than the offer.
    EXPECT_TRUE(gameState.refusedDeals.empty());
    EXPECT_EQ(squares[11].owner, kHuman);
}

TEST_F(OfferTest, ADealBetweenComputersGoesThroughTheRulesWithTheOthersConsent) {
    Seat({false, true, true});
    gameState.levels[kStrong] = ComputerLevel::Strong;
    squares[11].owner = kClassic;
    players[kStrong].cash = 60000;
    currentPlayer = kStrong;
    ComputerProposesDeal(kStrong);
    // No question to any human; the Classic computer says yes.
    EXPECT_TRUE(OfferLines().empty());
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_EQ(dealt[0].player, kClassic);
    EXPECT_EQ(dealt[0].other, kStrong);
    EXPECT_EQ(squares[11].owner, kStrong);
    EXPECT_TRUE(Has(Tabs({"message", players[kClassic].name, "IT'S A DEAL", ""})));
    // At the least Classic agrees to (what it adds to the buyer's holdings),
    // rounded up to $100.
    Deal cheaper{kStrong, kClassic, 0, SquareBit(11), dealt[0].amount - 200};
    squares[11].owner = kClassic;
    EXPECT_NE(ClassicStrategy().ConsentsToDeal(gameState, kClassic, cheaper), Consent::Agrees);
}

}  // namespace
