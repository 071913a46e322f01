// The box a drawn card is read in, over the card square's picture.
#pragma once

#include <array>
#include <string>

using CardLines = std::array<std::string, 4>;

// Shows the card's four lines until they are confirmed: Enter for a human, the
// computer's pause when a computer player decides (F1 there asks for the options once
// the card has been carried out). The box goes, then its transcript line.
void ShowCardBox(const CardLines& lines);
