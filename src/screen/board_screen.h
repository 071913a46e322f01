#pragma once

// The start-up's picture sequence: opens "cards.pix", paints the board on both
// pages, saves the card area, loads the office markers and sprites and places
// the tokens in the side panel. A missing or damaged picture file stops it
// with its run-time error, after whatever was drawn before.
void PrepareBoardScreen();
