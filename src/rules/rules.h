// Squares, dice, cards and money: the throw, landing, the card draw and effects,
// payments and debt, dropping out and the winner.
#pragma once
#include <cstdint>

#include "state/game_events.h"

// Throws the two dice (shown falling), sets diceTotal and doublesCount and
// returns the total.
int RollDice();
void LandOnSquare(int player);
void PayRent(int player);
void DrawCard(bool firstDeck);
// The picture of the square a token has come to rest on; a card square's
// picture also draws a card of its deck.
void ShowPictureAndDrawCard(int picture);
void ApplyCard(int card);
// A card's cash from the bank.
void ReceiveCash(int player, int16_t amount);
// why: what the payment is for (the game event says it); the cards' own
// payments, most of them, leave it out.
void PayBank(int player, int16_t amount, Why why = Why::Card);
void PayPlayer(int debtor, int creditor, int16_t amount, Why why = Why::Card);
// why: Debt for a debtor who could not pay, Conceded for one who gave up.
void DropOut(int player, Why why = Why::Debt);

// A debt being settled or a player leaving the game, for as long as it lives
// (or until End): the saved game has no place for either, so no save is made
// meanwhile.
class SettlementUnderWay {
public:
    SettlementUnderWay();
    ~SettlementUnderWay() { End(); }
    SettlementUnderWay(const SettlementUnderWay&) = delete;
    SettlementUnderWay& operator=(const SettlementUnderWay&) = delete;
    void End();

private:
    bool active_ = true;
};
bool SettlementPending();
