// The read-only view of one player's cash and businesses.
#include "deals/deals.h"
#include "screen/dialogs.h"
#include "state/format.h"
#include "state/game_state.h"
#include "state/translation.h"

void ShowAssets(int player) {
    const Player& p = players[player];
    SquareList list{};
    const int count = OwnedBusinesses(player, list);
    ShowPrompt(Tr("%1'S ASSETS,  PRESS <RETURN> TO CONTINUE", p.name));
    ChooseProperty(list, count, Tr("Cash: $%1", FormatCash(p.cash, 7)));
    ShowPrompt("");
}
