// The game's own computer player, Classic: what its files share.
#pragma once

#include "computer/computer_player.h"

// What player's businesses are worth to it, with square counted as owner's:
// each its price (less a recovery still to pay) times what the rest of its set
// in the same hands does to its rent (a whole colour group twice, the dice
// pair twice, a quartet by its rent table), and its offices at their cost.
double HoldingsWorth(const GameState& state, int player, int square, int owner);

// Its answer to selling square to partner or buying it from him at price
// (deal_consent.cpp): it sells for no less than its holdings lose nor than
// the buyer's gain, and buys for no more than its holdings gain, keeping
// kBuyingReserve in hand.
Consent ClassicConsent(const GameState& state, int computer, int square, double price, int partner);
