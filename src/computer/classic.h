// The game's own computer player, Classic: what its files share.
#pragma once

#include "computer/computer_player.h"

// What player's businesses are worth to it once deal is made (an empty deal:
// as they stand): each its price (less a recovery still to pay) times what
// the rest of its set in the same hands does to its rent (a whole colour
// group twice, the dice pair twice, a quartet by its rent table), and its
// offices at their cost.
double HoldingsWorth(const GameState& state, int player, const Deal& deal);

// Its answer to deal (deal_consent.cpp): it agrees when its holdings and cash
// are worth no less after it, and, when it hands over a business, the other
// side's holdings gain no more than he pays; paying, it keeps kBuyingReserve
// in hand.
Consent ClassicConsent(const GameState& state, int computer, const Deal& deal);
