// Property dealing: buying, offices, bankruptcy and recovery, deals between
// players, the making-deal menu and the assets view.
#pragma once
#include <string>

#include "computer/computer_player.h"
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
// A computer player's words for its answer to a deal, in messageLines.
void SetConsentMessage(int computer, bool sells, Consent answer);
// The deal a computer player may put to another at the start of its turn:
// asked of the other's computer, or offered to a human, who accepts or
// refuses it at his keys (a refused one is remembered and never offered
// again); made if agreed.
void ComputerProposesDeal(int player);
void MakingDealMenu(int player);
void ShowAssets(int player);
