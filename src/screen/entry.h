// The two entry boxes: a player's name, and an amount of dollars.
#pragma once
#include <string>

std::string EnterName(const std::string& prompt);
double EnterAmount(const std::string& prompt);
