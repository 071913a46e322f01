// The Strong computer and Easy's weaker choices: the valuation by the landing
// odds, and positions worked out by hand where the right choice is plain.
#include <algorithm>

#include "computer/computer_player.h"
#include "computer/valuation.h"
#include "on_copy.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

namespace {

// The seat the tests below ask about. It is both the index into players and levels and the value
// written as a square's owner, where 0 means nobody.
constexpr int kStrong = 1;

class StrongTest : public GameTest {
protected:
    // The level goes in last, for this one seat; the other three stay as Seat leaves them. The
    // table test below repeats these same steps for each of its cases, so a change here belongs
    // there too.
    void SetUp() override {
        GameTest::SetUp();
        LoadBoard();
        // Four computers, nobody owning anything yet, all on START.
        Seat({true, true, true, true}, 25000);
        gameState.levels[kStrong] = ComputerLevel::Strong;
    }

    // Writes the owner and nothing else: no cash is paid and offices stay as they were, so a test
    // can set up any position directly.
    static void Own(int player, std::initializer_list<int> businesses) {
        for (int s : businesses) squares[s].owner = static_cast<uint8_t>(player);
    }
    static const ComputerStrategy& Strong() { return StrongStrategy(); }
};

// The holdings are built in Holdings values taken from the game state, so squares itself is not
// touched and one BoardValue serves all eight groups. For each group, offices go up by one on all
// its businesses, and both the rent and the worth must rise strictly at every step.
TEST_F(StrongTest, AGroupIsWorthMoreWithEveryOfficeAndWholeMoreThanItsPartsApart) {
    const BoardValue value(gameState);
    for (int g = 0; g <= 7; ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        Holdings h = HoldingsOf(gameState);
        // A 0 in groupMembers is an empty slot of a smaller group, not a square, and is skipped
        // wherever the members are walked.
        for (uint8_t m : groupMembers[g])
            if (m != 0) h.owner[m] = kStrong;
        // rent starts at 0, so the first round only asks that one office brings some rent. worth
        // starts at the whole group without offices, so there the first office must already add
        // something.
        double rent = 0, worth = value.Worth(h, kStrong);
        for (int offices = 1; offices <= 5; ++offices) {
            double rentNow = 0;
            for (uint8_t m : groupMembers[g])
                if (m != 0) {
                    h.offices[m] = static_cast<uint8_t>(offices);
                    rentNow += value.RentPerTurn(h, m);
                }
            EXPECT_GT(rentNow, rent) << offices;
            EXPECT_GT(value.Worth(h, kStrong), worth) << offices;
            rent = rentNow;
            worth = value.Worth(h, kStrong);
        }
        // Whole, its businesses are worth more than each alone.
        Holdings whole = HoldingsOf(gameState);
        // Each business is valued alone in fresh holdings and the results are added up, while
        // whole gathers all of them. The comparison waits for the end of the loop, when whole
        // really is whole.
        double apart = 0;
        for (uint8_t m : groupMembers[g]) {
            if (m == 0) continue;
            whole.owner[m] = kStrong;
            Holdings one = HoldingsOf(gameState);
            one.owner[m] = kStrong;
            apart += value.Worth(one, kStrong);
        }
        EXPECT_GT(value.Worth(whole, kStrong), apart);
    }
}

// Each question goes through AskOnCopy, so the reserve has to come from the state handed over; the
// game's own state is empty at that moment.
TEST_F(StrongTest, ItsReserveIsTheBillAheadOfItNotAFixedSum) {
    // Nothing ahead but the fees: little kept.
    const int quiet = AskOnCopy([](const GameState& s) { return Strong().CashReserve(s, kStrong); });
    EXPECT_LE(quiet, 3000);
    // A rival's group with five offices just ahead of START: its rent of
    // $21800 is met with a chance far above a fifth before the pay check.
    Own(2, {8, 10, 11});
    for (int s : {8, 10, 11}) squares[s].offices = 5;
    // An exact figure, not a bound: the reserve is the full rent, not the rent weighted by the
    // chance of landing there.
    EXPECT_EQ(AskOnCopy([](const GameState& s) { return Strong().CashReserve(s, kStrong); }), 21800);
    // Past them, and close to START, it is out of their reach.
    players[kStrong].position = 40;
    // On the board of 44 squares, START is five squares on from 40 and the first of the rival's
    // businesses, 8, is twelve on. So the pay check lies between them, and the reserve drops back
    // under the quiet limit although the offices still stand.
    EXPECT_LE(AskOnCopy([](const GameState& s) { return Strong().CashReserve(s, kStrong); }), 3000);
}

TEST_F(StrongTest, PlainPositionsGetThePlainChoice) {
    // The cases hold plain function pointers, so their lambdas can capture nothing and work on the
    // global state. That is also why Own and Strong are static in the fixture: there is no this to
    // call them through.
    struct Case {
        const char* what;
        void (*set)();
        bool (*check)();
    } cases[] = {
        // It holds KEYSTONE HOMES and VALMORADA KICKERS; VALMORADA GRIDDERS
        // (3400) completes the group. A rival's five offices lie ahead.
        {"buys what completes its group though its cash falls below its reserve",
         [] {
             // Buying 11 leaves 5000 - 3400 = 1600, with the rival's group 12 to 15 squares ahead
             // of START.
             Own(kStrong, {8, 10});
             Own(2, {13, 15, 16});
             for (int s : {13, 15, 16}) squares[s].offices = 5;
             players[kStrong].cash = 5000;
         },
         [] { return Strong().BuysBusiness(gameState, kStrong, 11); }},
        {"keeps its cash for the rents ahead rather than buy a lone business",
         [] {
             // The same rival group as in the case before and more cash, yet the answer is no: the
             // player does not hold 44, the partner of 42, so this purchase completes nothing.
             Own(2, {13, 15, 16});
             for (int s : {13, 15, 16}) squares[s].offices = 5;
             players[kStrong].cash = 9000;
         },
         [] { return !Strong().BuysBusiness(gameState, kStrong, 42); }},
        {"buys nothing it cannot pay", [] { players[kStrong].cash = 2999; },
         [] { return !Strong().BuysBusiness(gameState, kStrong, 8); }},
        {"builds where an office brings most for its cost: the cheap pair, not the dear one",
         [] {
             // Both pairs are whole, so offices may go on either. The 1600 covers one office on
             // the cheap pair at 1500, with 100 left over.
             Own(kStrong, {2, 4, 42, 44});
             players[kStrong].cash = 1600;
         },
         [] {
             // LooksAfter answers for one square at a time, so all are asked. Either square of the
             // cheap pair may get the office; the dear pair must get none.
             return Strong().LooksAfter(gameState, kStrong, 44) == HoldingsMove::Keep &&
                    Strong().LooksAfter(gameState, kStrong, 42) == HoldingsMove::Keep &&
                    (Strong().LooksAfter(gameState, kStrong, 4) == HoldingsMove::BuildOffice ||
                     Strong().LooksAfter(gameState, kStrong, 2) == HoldingsMove::BuildOffice);
         }},
        {"never builds with no more cash than the office costs",
         [] {
             // The cash equals the cost of the office exactly. With 1600 in the case above the
             // office is built, with 1500 it is not: something must be left after paying.
             Own(kStrong, {2, 4});
             players[kStrong].cash = 1500;
         },
         [] { return Strong().LooksAfter(gameState, kStrong, 2) == HoldingsMove::Keep; }},
        {"takes a business out of bankruptcy it can pay for",
         [] {
             Own(kStrong, {6});
             squares[6].bankrupt = true;
         },
         [] { return Strong().LooksAfter(gameState, kStrong, 6) == HoldingsMove::Recover; }},
        {"leaves court at once while the board is the bank's",
         [] {
             players[kStrong].position = kCourtSquare;
             players[kStrong].courtTurns = 2;
         },
         [] { return Strong().InCourt(gameState, kStrong, [](int) { return 0; }) == CourtMove::Pay; }},
        {"uses its release card rather than pay",
         [] {
             players[kStrong].position = kCourtSquare;
             players[kStrong].courtTurns = 2;
             players[kStrong].dismissCards = 1;
         },
         [] { return Strong().InCourt(gameState, kStrong, [](int) { return 0; }) == CourtMove::UseReleaseCard; }},
        {"stays in court, rolling, once the board is owned and built on",
         [] {
             // It holds a release card and still rolls, so staying is a choice and not a lack of
             // means. Player 2 gets every ownable square, but offices go only on groups 0 to 7.
             players[kStrong].position = kCourtSquare;
             players[kStrong].courtTurns = 2;
             players[kStrong].dismissCards = 1;
             for (uint8_t s : ownableSquares) squares[s].owner = 2;
             for (int g = 0; g <= 7; ++g)
                 for (uint8_t m : groupMembers[g])
                     if (m != 0) squares[m].offices = 5;
         },
         [] { return Strong().InCourt(gameState, kStrong, [](int) { return 0; }) == CourtMove::Roll; }},
        {"to pay a debt, puts the business that earns least for what it raises into bankruptcy first",
         [] {
             // The lone dice business earns $350 a landing; an office on the
             // cheap pair adds $2200 a landing for its $1500.
             Own(kStrong, {2, 4, 25});
             squares[2].offices = squares[4].offices = 1;
             players[kStrong].cash = 0;
         },
         [] {
             // The whole list is compared, so putting 25 into bankruptcy must cover the 1000
             // alone, with no further step after it.
             const auto steps = Strong().SellsToPay(gameState, kStrong, 1000);
             return steps == std::vector<SaleStep>{{SaleStep::Kind::Bankrupt, 25}};
         }},
        {"and sells all it has when nothing would do",
         [] {
             Own(kStrong, {2, 4});
             squares[2].offices = 1;
             players[kStrong].cash = 0;
         },
         [] {
             // 30000 is more than the pair can raise. Three steps are one office and two
             // businesses; only the first is fixed, as the office has to go before its business.
             const auto steps = Strong().SellsToPay(gameState, kStrong, 30000);
             return steps.size() == 3 && steps[0] == SaleStep{SaleStep::Kind::SellOffice, 2};
         }},
        {"advances to the business that completes its group rather than START",
         [] {
             Own(kStrong, {8, 10});
             players[kStrong].position = 5;
         },
         [] { return Strong().ChoosesDestination(gameState, kStrong) == 11; }},
        {"takes the hotel that completes its group",
         [] {
             Own(kStrong, {35, 38});
             players[kStrong].position = 14;
         },
         [] { return Strong().ChoosesHotel(gameState, kStrong) == 36; }},
    };
    // The cases change owners, offices, cash and positions in place, so board, seats and level are
    // set up afresh before each one and their order does not matter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBoard();
        Seat({true, true, true, true}, 25000);
        gameState.levels[kStrong] = ComputerLevel::Strong;
        c.set();
        EXPECT_TRUE(c.check());
    }
}

// The strategies are called directly, so the seat's Strong level does not decide who answers. With
// 6000 in hand Classic builds and buys, while Easy does neither.
TEST_F(StrongTest, EasyBuildsLateAndKeepsMoreCashThanClassic) {
    Own(kStrong, {2, 4});
    players[kStrong].cash = 6000;
    players[kStrong].position = 8;
    squares[8].owner = 0;
    EXPECT_EQ(ClassicStrategy().LooksAfter(gameState, kStrong, 2), HoldingsMove::BuildOffice);
    EXPECT_EQ(EasyStrategy().LooksAfter(gameState, kStrong, 2), HoldingsMove::Keep);
    EXPECT_TRUE(ClassicStrategy().BuysBusiness(gameState, kStrong, 8));
    EXPECT_FALSE(EasyStrategy().BuysBusiness(gameState, kStrong, 8));
    // Only the cash changes, and Easy now does both: its refusals above came from the cash and not
    // from the position.
    players[kStrong].cash = 20000;
    EXPECT_EQ(EasyStrategy().LooksAfter(gameState, kStrong, 2), HoldingsMove::BuildOffice);
    EXPECT_TRUE(EasyStrategy().BuysBusiness(gameState, kStrong, 8));
}

// Asked on a copy of the game while the game's own state is empty, every
// decision of Strong and Easy comes out as it does on the game: they read
// nothing but the state they are handed.
TEST_F(StrongTest, EveryDecisionReadsOnlyTheStateItIsHanded) {
    // A mixed position gives the decisions something to weigh: a whole pair with an office, a
    // group whose last business a rival holds, a lone bankrupt business and built-up rents ahead.
    Own(kStrong, {8, 10, 2, 4, 25});
    Own(2, {11, 13, 15, 16});
    Own(3, {6, 17, 43});
    for (int s : {13, 15, 16}) squares[s].offices = 2;
    squares[2].offices = 1;
    squares[25].bankrupt = true;
    players[kStrong].position = 12;
    players[kStrong].courtTurns = 2;
    players[kStrong].cash = 7000;
    gameState.levels[2] = ComputerLevel::Strong;
    for (const ComputerStrategy* strategy : {&StrongStrategy(), &EasyStrategy()}) {
        // Turns all the answers into one list of numbers, so that a single comparison covers every
        // decision and a differing number of sale steps shows up as well.
        const auto ask = [strategy](const GameState& s) {
            std::vector<int> answers;
            answers.push_back(strategy->BuysBusiness(s, kStrong, 7));
            // The callback returns a fixed 0, so both runs are fed the same value and can differ
            // only by the state they read.
            answers.push_back(static_cast<int>(strategy->InCourt(s, kStrong, [](int) { return 0; })));
            for (uint8_t sq : ownableSquares) answers.push_back(static_cast<int>(strategy->LooksAfter(s, kStrong, sq)));
            for (const SaleStep& step : strategy->SellsToPay(s, kStrong, 9000)) answers.push_back(step.square);
            answers.push_back(static_cast<int>(strategy->ConsentsToDeal(s, kStrong, Deal{2, kStrong, 0, SquareBit(8), 9000})));
            answers.push_back(strategy->CashReserve(s, kStrong));
            const std::optional<Deal> deal = strategy->ProposesDeal(s, kStrong);
            // No deal is noted as -1, which keeps it apart from a deal with no cash in it.
            answers.push_back(deal ? static_cast<int>(deal->cash) : -1);
            answers.push_back(strategy->ChoosesDestination(s, kStrong));
            answers.push_back(strategy->ChoosesHotel(s, kStrong));
            return answers;
        };
        // The order in which the two arguments are evaluated is not fixed. Either order works,
        // because AskOnCopy puts the game's state back before it returns.
        EXPECT_EQ(AskOnCopy(ask), ask(gameState));
    }
}

}  // namespace
