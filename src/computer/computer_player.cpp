#include "computer/computer_player.h"

const ComputerStrategy& StrategyFor(int seat) { return ClassicStrategy(); }
