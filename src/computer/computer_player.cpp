// Which strategy plays which seat.
#include "computer/computer_player.h"

const ComputerStrategy& StrategyFor(int seat) { return ClassicStrategy(); }
