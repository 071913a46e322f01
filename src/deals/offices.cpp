// Building and selling offices, one at a time, on a business of a colour group
// that the player owns whole.
#include "computer/rule_constants.h"
#include "deals/deals.h"
#include "screen/dialogs.h"
#include "screen/sprites.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

void ChangeOffices(int player, int direction) {
    Player& p = players[player];
    SquareList list{};
    const int count = OwnedBusinesses(player, list);

    if (count == 0) {
        // The same words whether he came to build or to sell.
        ShowMessageLines("", Tr("You don't have a place to put one"), "");
        return;
    }

    const int chosen = SelectProperty(list, count, Cut(Tr("%1'S PROPERTY", p.name), 30));
    if (chosen < 1 || chosen > count) return;

    const int s = list[chosen];
    Square& sq = squares[s];
    if (sq.group > 7) {
        ShowMessageLines(Tr("This property is not improvable"), Tr("This property is not zoned for offices"), "");
        return;
    }
    // Asked for selling too: whoever gave up part of the group can no longer
    // touch the offices left on the rest of it.
    if (!OwnsWholeGroup(player, sq.group)) {
        ShowMessageLines(Tr("This property is not improvable"), Tr("You must own every business of this"),
                         Tr("color before construction."));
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
            ShowMessageLines(Tr("Offices for this property cost $%1", FormatInt(sq.officeCost, 5)),
                             Tr("You only have $%1.", FormatCash(p.cash, 6)), "");
        }
    } else {
        if (sq.offices == 0) return;
        --sq.offices;
        DrawOffices(s);
        p.cash += OfficeSaleValue(sq, false);
        EmitEvent({.kind = EventKind::SoldOffice, .player = player, .square = s, .amount = OfficeSaleValue(sq, false)});
    }
}
