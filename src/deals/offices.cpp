// Building and selling offices, one at a time, on a business of a colour group
// that the player owns whole.
#include "computer/rule_constants.h"
#include "deals/deals.h"
#include "screen/dialogs.h"
#include "screen/sprites.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"

void ChangeOffices(int player, int direction) {
    Player& p = players[player];
    SquareList list{};
    const int count = OwnedBusinesses(player, list);

    if (count == 0) {
        // The same words whether he came to build or to sell.
        ShowMessageLines("", "You don't have a place to put one", "");
        return;
    }

    const int chosen = SelectProperty(list, count, Cut(p.name + "'S PROPERTY", 30));
    if (chosen < 1 || chosen > count) return;

    const int s = list[chosen];
    Square& sq = squares[s];
    if (sq.group > 7) {
        ShowMessageLines("This property is not improvable", "This property is not zoned for offices", "");
        return;
    }
    // Asked for selling too: whoever gave up part of the group can no longer
    // touch the offices left on the rest of it.
    if (!OwnsWholeGroup(player, sq.group)) {
        ShowMessageLines("This property is not improvable", "You must own every business of this",
                         "color before construction.");
        return;
    }

    if (direction > 0) {
        const double cost = static_cast<double>(sq.officeCost);
        // The cash test comes first: with five offices and too little cash
        // the player still hears what an office costs.
        if (cost < p.cash) {
            if (sq.offices >= kMaxOffices) return;
            ++sq.offices;
            DrawOffices(s);
            p.cash -= cost;
            EmitEvent({.kind = EventKind::BuiltOffice, .player = player, .square = s, .amount = cost});
        } else {
            ShowMessageLines("Offices for this property cost $" + FormatInt(sq.officeCost, 5),
                             "You only have $" + FormatCash(p.cash, 6) + ".", "");
        }
    } else {
        if (sq.offices == 0) return;
        --sq.offices;
        DrawOffices(s);
        p.cash += OfficeSaleValue(sq, false);
        EmitEvent({.kind = EventKind::SoldOffice, .player = player, .square = s, .amount = OfficeSaleValue(sq, false)});
    }
}
