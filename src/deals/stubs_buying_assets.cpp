/*
 * Makes both functions throw std::logic_error with their own name.
 */
#include <stdexcept>
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")

#include "deals/deals.h"
void OfferPurchase(int) { NOT_BUILT("OfferPurchase"); }
void ShowAssets(int) { NOT_BUILT("ShowAssets"); }
