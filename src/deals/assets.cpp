// The read-only view of one player's cash and businesses.
#include "deals/deals.h"
#include "screen/dialogs.h"
#include "state/format.h"
#include "state/game_state.h"

void ShowAssets(int player) {
    const Player& p = players[player];
    SquareList list{};
    const int count = OwnedBusinesses(player, list);
    ShowPrompt(p.name + "'S ASSETS,  PRESS <RETURN> TO CONTINUE");
    ChooseProperty(list, count, "Cash: $" + FormatCash(p.cash, 7));
    ShowPrompt("");
}
