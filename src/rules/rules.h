// Squares, cards and money: landing, the card draw and effects, payments and
// debt, dropping out and the winner.
#pragma once
#include <cstdint>

void LandOnSquare(int player);
void PayRent(int player);
void DrawCard(bool firstDeck);
// The card texts read again at the next draw (ResetProgram).
void ForgetCardTexts();
// The picture of the square a token has come to rest on; a card square's
// picture also draws a card of its deck.
void ShowPictureAndDrawCard(int picture);
void ApplyCard(int card);
void ReceiveCash(int player, int16_t amount);
void PayBank(int player, int16_t amount);
void PayPlayer(int debtor, int creditor, int16_t amount);
void DropOut(int player);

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
