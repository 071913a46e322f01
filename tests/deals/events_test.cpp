// The game events of what players do at the keyboard (the computers' games
// are the soak's): each says exactly what the rules did, and together they
// agree with the state they changed.
#include <functional>

#include "deals/deals.h"
#include "deals_fixture.h"
#include "game/game.h"
#include "platform/headless/headless_platform.h"
#include "rules/rules.h"
#include "state/game_events.h"
#include "support/event_board.h"

namespace {

using EventsTest = DealsTest;

// Plays until the keys run out at a wait.
void PlayUntilTheKeysRunOut() {
    // PlayGame keeps asking for keys, so a case that uses it ends when the key string is spent and
    // the wait throws ProgramExit. Checking the code separates that planned end from a program
    // exit for another reason.
    try {
        PlayGame();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, kExitKeysExhausted);
    }
}

TEST_F(EventsTest, EachSaysWhatTheRulesDidAndTogetherTheyAgreeWithTheGame) {
    struct Case {
        const char* what;
        std::vector<bool> computers;
        // Runs after SetBoard and Seat, so what it sets replaces their defaults: a smaller cash,
        // another position, an owner.
        std::function<void()> setUp;
        const char* keys;
        std::function<void()> play;
        std::vector<std::string> events;  // their fields, joined by blanks
    } cases[] = {
        {"a human buys", {false, false}, [] { players[1].position = 2; }, "ENTER ENTER", [] { OfferPurchase(1); },
         {"bought player=1 square=2 amount=200"}},
        {"pays rent and looks at what is left", {false, false},
         [] {
             // SetBoard leaves rents unset, so the rent due must be given here. With no offices on
             // 8, rent[0] applies and the 80 appears in the event.
             Own(2, {8});
             squares[8].rent[0] = 80;
             players[1].position = 8;
         },
         "ENTER ENTER", [] { LandOnSquare(1); }, {"paid player=1 other=2 square=8 amount=80 why=rent"}},
        {"builds an office and sells it", {false, false}, [] { Own(1, {2, 4}); }, "ENTER ENTER",
         [] {
             // Player 1 holds 2 and 4, the whole colour group, which building requires. The office
             // costs 10 · 2 = 20 and selling it returns half, 10.
             ChangeOffices(1, +1);
             ChangeOffices(1, -1);
         },
         {"built player=1 square=2 amount=20", "sold player=1 square=2 amount=10 why=none"}},
        {"puts a business into bankruptcy and takes it out", {false, false}, [] { Own(1, {2}); }, "ENTER ENTER",
         [] {
             // Square 2 brings in 50 · 2 = 100 when liquidated and costs 60 · 2 = 120 to recover,
             // so the two amounts differ.
             LiquidateBusiness(1);
             RecoverBusiness(1);
         },
         {"bankrupted player=1 square=2 amount=100 why=none", "recovered player=1 square=2 amount=120"}},
        {"sells to another human", {false, false}, [] { Own(1, {2}); }, "ENTER ENTER \"1000\" ENTER ENTER",
         [] { TradeBusiness(1); }, {"dealt player=1 other=2 square=2 amount=1000"}},
        {"a computer debtor sells an office and a business, then pays", {false, true},
         [] {
             // The debtor has 10 and owes 50. Selling the office brings 20, which makes 30 and is
             // still short; liquidating square 2 adds 100, and the debt is then paid out of 130.
             Own(2, {2, 4});
             squares[2].offices = 1;
             players[2].cash = 10;
             currentPlayer = 2;
         },
         "", [] { PayBank(2, 50, Why::Fee); },
         {"sold player=2 square=2 amount=20 why=debt", "bankrupted player=2 square=2 amount=100 why=debt",
          "paid player=2 other=0 square=1 amount=50 why=fee"}},
        {"a human debtor goes to prison", {false, false, true},
         [] {
             // His 300 in cash does not cover the 500, though liquidating 13 would bring 650. The
             // keys choose prison instead, and the creditor gets the 300. With three seated, two
             // players remain and no win is reported.
             Own(2, {13});
             players[2].cash = 300;
         },
         "DOWN ENTER ENTER ENTER", [] { PayPlayer(2, 1, 500); },
         {"prison player=2 other=1 amount=300", "left player=2 why=debt"}},
        {"concedes, and the last one left wins", {false, false}, [] { Own(1, {2}); },
         "UP ENTER ENTER ENTER ENTER ENTER", [] { MakingDealMenu(1); },
         {"left player=1 why=conceded", "won player=2"}},
        {"pays the court", {false, false},
         [] {
             // Seated in court with one turn counted, the player is asked how to get out as soon
             // as his turn starts. The keys choose the fee, and the game then runs on until the
             // next wait finds no key.
             players[1].position = kCourtSquare;
             players[1].courtTurns = 1;
         },
         "DOWN ENTER ENTER ENTER ENTER", PlayUntilTheKeysRunOut,
         {"turn player=1", "paid player=1 other=0 square=0 amount=2000 why=court-fee", "released player=1 why=court-fee"}},
        {"uses a release card", {false, false},
         [] {
             // Same position as the case before, but with a card in hand. The release by card
             // costs nothing, so no payment stands between the turn and the release.
             players[1].position = kCourtSquare;
             players[1].courtTurns = 1;
             players[1].dismissCards = 1;
         },
         "UP ENTER ENTER ENTER", PlayUntilTheKeysRunOut, {"turn player=1", "released player=1 why=release-card"}},
        {"hands a player to the computer", {false, false}, [] {}, "ENTER DOWN ENTER", [] { OptionsMenu(); },
         {"handed player=2 why=to-computer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the global squares and players, so both are laid out afresh; otherwise
        // owners, offices and bankruptcies would carry over.
        SetBoard();
        Seat(c.computers, 25000);
        c.setUp();
        Keys(c.keys);
        // This copy is the starting point the events are applied to, so it must be taken after
        // setUp and before play. Taken earlier, the changes made by setUp would show up as
        // differences no event explains.
        EventBoard board = EventBoard::OfGame();
        std::vector<std::string> heard;
        {
            // The listener refers to board and heard, so it sits in an inner block and is gone
            // before either of them.
            const ListenToEvents listening([&](const GameEvent& e) {
                board.Apply(e);
                std::string text;
                for (const std::string& f : EventFields(e)) text += (text.empty() ? "" : " ") + f;
                heard.push_back(text);
            });
            c.play();
        }
        // Compares the whole list, so a missing, extra or misplaced event fails as well as a wrong
        // field.
        EXPECT_EQ(heard, c.events);
        // Catches what the list above can't: a change of state that no event reported, or an event
        // whose amount differs from what was really moved.
        EXPECT_EQ(board.DifferenceFromGame(), "");
    }
}

}  // namespace
