// The new-game set-up: who plays, with which token and name, and when the
// questions stop.
#include <set>

#include "game/game.h"
#include "screen/decider.h"
#include "screen/graph.h"
#include "screen/random.h"
#include "screen/sprites.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

namespace {

class NewGameTest : public GameTest {};

// The titles of the menus in the order they closed.
std::vector<std::string> MenuTitles(const std::vector<std::string>& menus) {
    std::vector<std::string> titles;
    for (const auto& m : menus) {
        auto a = m.find('\t') + 1;
        titles.push_back(m.substr(a, m.find('\t', a) - a));
    }
    return titles;
}

// A seed under which the first Random(n) draw is want.
uint64_t SeedDrawing(int n, int want) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        RandSeed(seed);
        if (Random(n) == want) return seed;
    }
    ADD_FAILURE() << "no seed draws " << want;
    return 1;
}

}  // namespace

TEST_F(NewGameTest, SetUpOfOneHumanAndOneComputer) {
    Keys("ENTER ENTER \"bob\" ENTER DOWN ENTER ESC");
    NewGameSetup();

    EXPECT_EQ(transcript.front(), "prompt\t2 TO 6 PLAYERS,   PRESS <ESC> TO START");
    EXPECT_EQ(transcript.back(), "prompt\t");
    const auto menus = Lines("menu");
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(menus[0], Tabs({"menu", "PLAYER #1", "HUMAN    ", "COMPUTER ", "-> 1"}));
    std::vector<std::string> icons{"menu", "PLAYER #1 Select ICON"};
    for (int t = 1; t <= 8; ++t) icons.push_back(tokenCaptions[t]);
    icons.push_back("-> 1");
    EXPECT_EQ(menus[1], Tabs(icons));
    EXPECT_EQ(menus[2], Tabs({"menu", "PLAYER #2", "HUMAN    ", "COMPUTER ", "-> 2"}));
    EXPECT_EQ(menus[3], Tabs({"menu", "PLAYER #3", "HUMAN    ", "COMPUTER ", "-> 0"}));
    EXPECT_TRUE(Has(Tabs({"entry", "  ", "-> " + players[1].name.str()})));

    EXPECT_EQ(playerCount, 2);
    EXPECT_EQ(currentPlayer, 1);
    EXPECT_EQ(players[1].icon, 11);
    EXPECT_EQ(players[1].name.str(), "    BOB");
    EXPECT_FALSE(players[1].isComputer);

    const Player& cpu = players[2];
    ASSERT_GE(cpu.icon, 12);
    ASSERT_LE(cpu.icon, 18);
    EXPECT_TRUE(cpu.isComputer);
    EXPECT_EQ(cpu.name.str(), computerNames[cpu.icon - 10]);
    // The computer's label stands under its token in the panel, in cyan.
    const int labelBottom = 25 + 42 * (cpu.icon - 11) + 8;
    EXPECT_EQ(PagePixels(visualPage)[labelBottom * kScreenWidth + 600], 3);

    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(players[i].position, 1);
        EXPECT_EQ(players[i].cash, 25000);
        EXPECT_EQ(players[i].courtTurns, 0);
        EXPECT_EQ(players[i].dismissCards, 0);
        EXPECT_FALSE(players[i].spareFlag);
    }
    // An unused slot keeps its provisional token number.
    EXPECT_EQ(players[3].icon, 13);
}

TEST_F(NewGameTest, SetUpAsksUntilEscWithTwoPlayersOrSixAreSetUp) {
    struct Case {
        const char* keys;
        int players;
        std::vector<std::string> titles;
    };
    const std::string p1 = "PLAYER #1", p2 = "PLAYER #2", p3 = "PLAYER #3";
    const Case cases[] = {
        // Esc before two players exist asks the same slot again.
        {"ESC DOWN ENTER ESC DOWN ENTER ESC", 2, {p1, p1, p2, p2, p3}},
        // F1 opens the set-up's options, and Esc there asks the same slot
        // again; in the token menu F1 asks again.
        {"F1 ESC DOWN ENTER DOWN ENTER ENTER F1 ESC", 2,
         {p1, "SET-UP OPTIONS", p1, p2, p3, "PLAYER #3 Select ICON", p3}},
        // Esc in the token menu of player 3 ends the set-up without him.
        {"DOWN ENTER DOWN ENTER ENTER ESC", 2, {p1, p2, p3, "PLAYER #3 Select ICON"}},
        // After the sixth player nothing more is asked (no keys are left).
        {"DOWN ENTER DOWN ENTER DOWN ENTER DOWN ENTER DOWN ENTER DOWN ENTER", 6,
         {p1, p2, p3, "PLAYER #4", "PLAYER #5", "PLAYER #6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        transcript.clear();
        Keys(c.keys);
        NewGameSetup();
        EXPECT_EQ(playerCount, c.players);
        EXPECT_EQ(MenuTitles(Lines("menu")), c.titles);
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
}

TEST_F(NewGameTest, SixHumansTakeSixDifferentTokensFromTheShrinkingList) {
    // Each takes the last caption offered: 8, 7, 6, 5, 4, 3.
    std::string keys;
    for (int i = 0; i < 6; ++i) keys += "ENTER UP ENTER \"p\" ENTER ";
    Keys(keys);
    NewGameSetup();

    ASSERT_EQ(playerCount, 6);
    std::set<int> icons;
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(players[i].isComputer);
        EXPECT_EQ(players[i].icon, 18 - (i - 1));
        icons.insert(players[i].icon);
    }
    EXPECT_EQ(icons.size(), 6u);
    // The sixth player chose from the three tokens left; two were never chosen.
    const auto menus = Lines("menu");
    EXPECT_EQ(menus.back(), Tabs({"menu", "PLAYER #6 Select ICON", tokenCaptions[1], tokenCaptions[2],
                                  tokenCaptions[3], "-> 3"}));
}

TEST_F(NewGameTest, AHumanWhoTypesNoNameIsCalledByHisSeat) {
    // Player 1 types nothing, player 2 only blanks, player 3 a name.
    Keys("ENTER ENTER ENTER  ENTER ENTER \"   \" ENTER  ENTER ENTER \"ann\" ENTER ESC");
    NewGameSetup();
    ASSERT_EQ(playerCount, 3);
    EXPECT_EQ(players[1].name.str(), " PLAYER 1");
    EXPECT_EQ(players[2].name.str(), " PLAYER 2");
    EXPECT_EQ(players[3].name.str(), "    ANN");
}

TEST_F(NewGameTest, ComputerDrawingTokenThreeIsHal9000AndTheListCloses) {
    RandSeed(SeedDrawing(8, 2));
    // Player 2 then takes the third caption left, which is now BANK TOWER.
    Keys("DOWN ENTER ENTER DOWN DOWN ENTER \"ann\" ENTER ESC");
    NewGameSetup();

    EXPECT_EQ(players[1].icon, 13);
    EXPECT_EQ(players[1].name.str(), " HAL 9000 ");
    EXPECT_TRUE(players[1].isComputer);
    EXPECT_EQ(players[2].icon, 14);
    const auto menus = Lines("menu");
    ASSERT_GE(menus.size(), 3u);
    EXPECT_EQ(menus[2], Tabs({"menu", "PLAYER #2 Select ICON", tokenCaptions[1], tokenCaptions[2],
                              tokenCaptions[4], tokenCaptions[5], tokenCaptions[6], tokenCaptions[7],
                              tokenCaptions[8], "-> 3"}));
}

TEST_F(NewGameTest, F1SetsUpComputerLevelsAndAFirstPlayerByLotOtherwiseAllPlayClassicFromSeatOne) {
    struct Case {
        const char* what;
        const char* keys;
        std::vector<ComputerLevel> levels;  // seats 1..3
        std::vector<std::string> titles;
        bool byLot;
    };
    using L = ComputerLevel;
    const std::string p1 = "PLAYER #1", p2 = "PLAYER #2", p3 = "PLAYER #3", p4 = "PLAYER #4";
    const std::string options = "SET-UP OPTIONS";
    const Case cases[] = {
        {"never asked: every computer plays Classic", "DOWN ENTER DOWN ENTER DOWN ENTER ESC",
         {L::Classic, L::Classic, L::Classic}, {p1, p2, p3, p4}, false},
        {"asked after each COMPUTER, Esc leaving Classic",
         "F1 ENTER ESC DOWN ENTER DOWN DOWN ENTER DOWN ENTER DOWN ENTER DOWN ENTER ESC ESC",
         {L::Strong, L::Easy, L::Classic},
         {p1, options, options, p1, "PLAYER #1 LEVEL", p2, "PLAYER #2 LEVEL", p3, "PLAYER #3 LEVEL", p4}, false},
        {"asked, then not asked again", "F1 ENTER ESC DOWN ENTER DOWN DOWN ENTER F1 ENTER ESC DOWN ENTER DOWN ENTER ESC",
         {L::Strong, L::Classic, L::Classic},
         {p1, options, options, p1, "PLAYER #1 LEVEL", p2, options, options, p2, p3, p4}, false},
        {"the first player by lot", "F1 DOWN ENTER ESC DOWN ENTER DOWN ENTER DOWN ENTER ESC ENTER",
         {L::Classic, L::Classic, L::Classic}, {p1, options, options, p1, p2, p3, p4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        gameState.levels[1] = L::Strong;  // a game before this one: nothing of it stays
        gameState.refusedDeals.push_back({});
        transcript.clear();
        Keys(c.keys);
        {
            // As before any game: the keyboard answers, whoever the lot chose.
            DeciderScope beforeTheGame(kNobody);
            NewGameSetup();
        }
        EXPECT_EQ(platform().keysLeft(), 0u);
        EXPECT_EQ(playerCount, 3);
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(gameState.levels[p], c.levels[p - 1]) << p;
        EXPECT_TRUE(gameState.refusedDeals.empty());
        EXPECT_EQ(MenuTitles(Lines("menu")), c.titles);
        if (c.byLot) {
            const auto messages = Lines("message");
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0],
                      Tabs({"message", "The first player, drawn by lot:", players[currentPlayer].name, ""}));
        } else {
            EXPECT_EQ(currentPlayer, 1);
            EXPECT_TRUE(Lines("message").empty());
        }
    }
}

// The options and level menus go as the others do: the same players set up
// through them leave both pages as a set-up without them does.
TEST_F(NewGameTest, TheOptionsAndLevelMenusLeaveNoTrace) {
    auto pagesAfter = [this](const char* keys) {
        ResetGameState();
        RandSeed(1);
        Keys(keys);
        DeciderScope beforeTheGame(kNobody);
        NewGameSetup();
        EXPECT_EQ(platform().keysLeft(), 0u) << keys;
        std::vector<std::vector<uint8_t>> pages;
        for (int p = 0; p < 2; ++p) pages.emplace_back(PagePixels(p), PagePixels(p) + kScreenWidth * kScreenHeight);
        return pages;
    };
    const auto plain = pagesAfter("DOWN ENTER DOWN ENTER ESC");
    const auto asked = pagesAfter("F1 ENTER ESC DOWN ENTER DOWN DOWN ENTER DOWN ENTER ENTER ESC");
    EXPECT_EQ(gameState.levels[1], ComputerLevel::Strong);
    EXPECT_TRUE(asked[0] == plain[0]) << "page 0";
    EXPECT_TRUE(asked[1] == plain[1]) << "page 1";
}

TEST_F(NewGameTest, TheLotGivesEverySeatItsTurnToBeginFromTheGamesOwnRandomNumbers) {
    std::set<int> first;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        RandSeed(seed);
        Keys("F1 DOWN ENTER ESC DOWN ENTER DOWN ENTER DOWN ENTER ESC ENTER");
        DeciderScope beforeTheGame(kNobody);
        NewGameSetup();
        ASSERT_EQ(platform().keysLeft(), 0u);
        first.insert(currentPlayer);
    }
    EXPECT_EQ(first, (std::set<int>{1, 2, 3}));
}
