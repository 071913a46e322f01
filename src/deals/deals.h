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
// What a computer player reckons a business worth in a deal, selling or
// buying: price and offices, less a recovery still to pay, double when the
// deal breaks or completes one of its colour groups.
double ComputerDealValue(int computer, int square);
// A computer player's answer to a deal at price, told in a message: it sells
// at or above its value, and buys at or below it keeping $2000 in hand. A
// refusal leaves its message in messageLines for the deal screen to show.
bool ComputerAgreesToDeal(int computer, int square, double price, bool computerSells);
void MakingDealMenu(int player);
void ShowAssets(int player);
