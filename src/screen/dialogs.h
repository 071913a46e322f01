// The modal pop-ups: menus, message boxes, the property list and the prompt bar.
#pragma once

#include <cstdint>
#include <string>

#include "state/game_state.h"

int RunMenu(const std::string& title, const MenuList& items, int x, int y, int count, int width);
void ShowMessage();
void ShowPrompt(const std::string& text);
int ChooseProperty(const SquareList& list, int count, const std::string& caption);
int ComputerPause();
// Sets the three lines and shows them.
void ShowMessageLines(const std::string& line1, const std::string& line2, const std::string& line3);
// The row of square s in a business list at (350 + 2*cw, y): name and group mark.
void DrawPropertyRow(int square, int y);
