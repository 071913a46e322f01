/*
 * Gives functions of rules.h bodies that throw a logic_error, so a call stops at once instead of
 * passing without effect.
 */
#include <stdexcept>
// The name must be a string literal, because the message is glued to it.
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")

#include "rules/rules.h"
void LandOnSquare(int) { NOT_BUILT("LandOnSquare"); }
void PayRent(int) { NOT_BUILT("PayRent"); }
void DrawCard(bool) { NOT_BUILT("DrawCard"); }
void ApplyCard(int) { NOT_BUILT("ApplyCard"); }
void ReceiveCash(int, int16_t) { NOT_BUILT("ReceiveCash"); }
void PayBank(int, int16_t) { NOT_BUILT("PayBank"); }
void PayPlayer(int, int, int16_t) { NOT_BUILT("PayPlayer"); }
void DropOut(int) { NOT_BUILT("DropOut"); }
