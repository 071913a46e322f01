// The cards' texts, "Surprise.txt": four lines a card, the 38 cards in order.
#pragma once

#include <array>
#include <string>

using CardText = std::array<std::string, 4>;

// The four lines of card 1..38, each cut to the 50 characters the game reads;
// lines the file does not have are empty. The file is read the first time and
// kept. False when it cannot be read.
bool ReadCardLines(int card, CardText& lines);
// The file read again at the next card (ResetProgram).
void ForgetCardTexts();
