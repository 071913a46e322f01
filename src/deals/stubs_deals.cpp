/*
 * Makes each deal function throw std::logic_error before touching any game state; the int ones
 * need no return value.
 */
#include <stdexcept>
// name must be a string literal, since it is joined to the text beside it.
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")

#include "deals/deals.h"
void ChangeOffices(int, int) { NOT_BUILT("ChangeOffices"); }
void LiquidateBusiness(int) { NOT_BUILT("LiquidateBusiness"); }
void RecoverBusiness(int) { NOT_BUILT("RecoverBusiness"); }
int ChooseOtherPlayer(int) { NOT_BUILT("ChooseOtherPlayer"); }
void TradeBusiness(int) { NOT_BUILT("TradeBusiness"); }
int DealScreen(const SquareList&, const SquareList&, int, int, const std::string&, const std::string&, int, int) { NOT_BUILT("DealScreen"); }
void MakingDealMenu(int) { NOT_BUILT("MakingDealMenu"); }
