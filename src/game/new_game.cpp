// The new-game set-up: player by player, human or computer, token and name.
#include <string>
#include <vector>

#include "game/game.h"
#include "screen/dialogs.h"
#include "screen/entry.h"
#include "screen/random.h"
#include "screen/sprites.h"
#include "state/format.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

// What F1 in the set-up changes: whether each computer's level is asked
// after COMPUTER (else every computer plays Classic, the game's own), and
// whether the first player is drawn by lot (else player 1 begins).
struct SetUpOptions {
    bool askLevels = false;
    bool firstByLot = false;
};

// F1 at "PLAYER #n": a choice toggles, Esc goes back to the set-up, which
// is as it always was for whoever never presses F1.
void ChangeSetUpOptions(SetUpOptions& options) {
    // Its own items: menuItems holds the free tokens' captions.
    MenuList items;
    for (;;) {
        items[1] = options.askLevels ? Tr("Computer levels: ask for each") : Tr("Computer levels: all CLASSIC ");
        items[2] = options.firstByLot ? Tr("First player: drawn by lot   ") : Tr("First player: as set up      ");
        const int choice = RunMenu(Tr("SET-UP OPTIONS"), items, 150, 70, 2, 29);
        if (choice == 1) options.askLevels = !options.askLevels;
        else if (choice == 2) options.firstByLot = !options.firstByLot;
        else if (choice != kMenuF1) return;
    }
}

ComputerLevel AskLevel(const std::string& slot) {
    MenuList levels;
    levels[1] = Tr("CLASSIC  ");
    levels[2] = Tr("EASY     ");
    levels[3] = Tr("STRONG   ");
    // As wide as its title: a title wider than its box is drawn past the
    // sides, which the box does not keep and so never puts back.
    const std::string title = Cut(Tr("%1 LEVEL", slot), 30);
    for (;;) {
        const int choice = RunMenu(title, levels, 155, 74, 3, static_cast<int>(title.size()));
        if (choice == 2) return ComputerLevel::Easy;
        if (choice == 3) return ComputerLevel::Strong;
        // Esc leaves the game's own.
        if (choice != kMenuF1) return ComputerLevel::Classic;
    }
}

// "PLAYER n", placed in the name's ten places as a typed name would be.
std::string DefaultName(int slot) {
    const std::string name = Cut(Tr("PLAYER %1", slot), 10);
    return std::string((11 - name.size()) / 2, ' ') + name;
}

// A token's caption in the language of the game, in the caption's places.
std::string TokenCaption(int token) {
    std::string caption = tokenCaptions[token];
    caption = Tr(caption.substr(0, caption.find_last_not_of(' ') + 1));
    if (caption.size() < tokenCaptions[token].size()) caption.resize(tokenCaptions[token].size(), ' ');
    return caption;
}

}  // namespace

void NewGameSetup() {
    currentPlayer = 1;
    for (ComputerLevel& level : gameState.levels) level = ComputerLevel::Classic;
    gameState.refusedDeals.clear();
    SetUpOptions options;
    for (int i = 1; i <= 6; ++i) {
        Player& pl = players[i];
        pl.position = 1;
        pl.icon = static_cast<uint8_t>(10 + i);  // provisional until a token is chosen
        pl.cash = 25000;
        pl.courtTurns = 0;
        pl.dismissCards = 0;
        pl.spareFlag = false;
    }

    // The free tokens, in token order, kept in step with their captions in
    // menuItems 1..n.
    std::vector<int> freeTokens;
    for (int t = 1; t <= 8; ++t) {
        freeTokens.push_back(t);
        menuItems[t] = TokenCaption(t);
    }
    auto takeToken = [&freeTokens](int k) {
        int n = static_cast<int>(freeTokens.size());
        for (int j = k; j < n; ++j) menuItems[j] = menuItems[j + 1];
        freeTokens.erase(freeTokens.begin() + (k - 1));
    };

    ShowPrompt(Tr("2 TO 6 PLAYERS,   PRESS <ESC> TO START"));

    MenuList kinds;
    kinds[1] = Tr("HUMAN    ");
    kinds[2] = Tr("COMPUTER ");

    int i = 1;
    int answer = 1;
    // Esc ends the set-up only once two players exist; F1 opens its options.
    while ((answer > 0 && i <= 6) || i < 3) {
        const std::string slot = Tr("PLAYER #%1", i);
        answer = RunMenu(slot, kinds, 155, 74, 2, 9);
        const int n = static_cast<int>(freeTokens.size());
        if (answer == 2) {
            int k = Random(n) + 1;
            int t = freeTokens[k - 1];
            Player& pl = players[i];
            pl.icon = static_cast<uint8_t>(10 + t);
            pl.name = computerNames[t];
            pl.isComputer = true;
            if (options.askLevels) gameState.levels[i] = AskLevel(slot);
            DrawPlayerLabel(i);
            takeToken(k);
            ++i;
        } else if (answer == 1) {
            answer = RunMenu(Cut(Tr("%1 Select ICON", slot), 30), menuItems, 150, 70, n, 22);
            if (answer >= 1 && answer <= n) {
                int t = freeTokens[answer - 1];
                Player& pl = players[i];
                pl.icon = static_cast<uint8_t>(10 + t);
                pl.name = Cut(EnterName("  "), 10);
                // A player must be called something: the turn menu, his label
                // and the winner's message show it.
                if (pl.name.str().find_first_not_of(' ') == std::string::npos)
                    pl.name = DefaultName(i);
                pl.isComputer = false;
                DrawPlayerLabel(i);
                takeToken(answer);
                ++i;
            }
        } else if (answer == kMenuF1) {
            ChangeSetUpOptions(options);
        }
    }

    ShowPrompt("");
    playerCount = static_cast<uint8_t>(i - 1);
    // In computer games the first seat wins about twice as often as the
    // last: a player who would rather not pick his place leaves it to the lot.
    if (options.firstByLot) {
        currentPlayer = static_cast<uint8_t>(Random(playerCount) + 1);
        ShowMessageLines(Tr("The first player, drawn by lot:"), players[currentPlayer].name, "");
    }
}
