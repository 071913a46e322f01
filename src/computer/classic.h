// The parts of the game's own computer player that live in files of their own.
#pragma once

#include "computer/computer_player.h"

// Its answer to selling square to partner or buying it from him at price
// (deal_consent.cpp): it sells for no less than its holdings lose nor than
// the buyer's gain, and buys for no more than its holdings gain, keeping
// kBuyingReserve in hand.
Consent ClassicConsent(const GameState& state, int computer, int square, double price, int partner);
