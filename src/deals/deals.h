// Property dealing: buying, offices, bankruptcy and recovery, deals between
// players, the making-deal menu and the assets view.
#pragma once
#include <string>

#include "state/game_state.h"

void OfferPurchase(int player);
void ChangeOffices(int player, int direction);
void LiquidateBusiness(int player);
void RecoverBusiness(int player);
int ChooseOtherPlayer(int player);
void TradeBusiness(int player);
int DealScreen(const SquareList& list1, const SquareList& list2, int count1, int count2,
               const std::string& caption1, const std::string& caption2, int participant1,
               int participant2);
// What player's businesses are worth to a computer player, with square counted
// as owner's: each its price (less a recovery still to pay) times what the
// rest of its set in the same hands does to its rent (a whole colour group
// twice, the dice pair twice, a quartet by its rent table), and its offices at
// their cost.
double HoldingsWorth(int player, int square, int owner);
// A computer player's answer to selling square to partner or buying it from
// him at price: it sells for no less than its holdings lose nor than the
// buyer's gain, and buys for no more than its holdings gain, keeping $2000 in
// hand.
enum class Consent { Agrees, NotForThatPrice, KeepsReserve };
Consent ComputerConsent(int computer, int square, double price, int partner);
// Its words for that answer, in messageLines.
void SetConsentMessage(int computer, bool sells, Consent answer);
void MakingDealMenu(int player);
void ShowAssets(int player);
