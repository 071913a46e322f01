// The deal screen's two lists: the dealing player's businesses above the other
// player's, each under its caption, and one business picked from either.
#pragma once

#include <string>

#include "state/game_state.h"

// Nothing was picked after Esc: all three are 0.
struct DealChoice {
    int list = 0;      // 1 or 2
    int position = 0;  // the entry picked in that list
    int square = 0;    // and the square it holds
};

// Enter picks the entry under the cursor (an empty list has none), Esc ends
// with nothing, Tab switches lists (each keeps its cursor), Space or V shows
// the picture of the business under the cursor, which stays up. No time-out,
// whoever decides: a deal is always made at the keyboard. The boxes are
// gone when it returns, and its transcript line written, like the property
// list's:
//   deal @<decider> <caption 1> <names of list 1> ... | <caption 2> <names of list 2> ... -> <position>
DealChoice ChooseFromDealLists(const SquareList& list1, const SquareList& list2, int count1, int count2,
                               const std::string& caption1, const std::string& caption2);
