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
    // Esc ends the set-up only once two players exist; F1 asks again.
    while ((answer > 0 && i <= 6) || i < 3) {
        const std::string slot = Tr("PLAYER #%1", i);
        answer = RunMenu(slot, kinds, 155, 74, 2, 9, MenuF1::AsksAgain);
        const int n = static_cast<int>(freeTokens.size());
        if (answer == 2) {
            int k = Random(n) + 1;
            int t = freeTokens[k - 1];
            Player& pl = players[i];
            pl.icon = static_cast<uint8_t>(10 + t);
            pl.name = computerNames[t];
            pl.isComputer = true;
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
        }
    }

    ShowPrompt("");
    playerCount = static_cast<uint8_t>(i - 1);
}
