// How the board is shown. Classic is the screen as the game always had it.
// Modern keeps the state of play in view: each owner's mark and the offices
// on the board, every player's cash in the side panel, every token visible
// (tokens on one square side by side) and walking square by square, a short
// notice of what happened, marks on lists longer than their box, and a menu
// after the winner's message. Nothing of the game changes with it: only what
// is drawn and how long the screen takes to draw it.
#pragma once

#include <optional>
#include <string_view>

enum class BoardView { Classic, Modern };

BoardView CurrentBoardView();
void SetBoardView(BoardView view);
bool ModernView();

// The settings' and options' word for a view ("classic", "modern"); nothing
// for another word.
const char* BoardViewWord(BoardView view);
std::optional<BoardView> BoardViewFromWord(std::string_view word);

// Classic, as a fresh program has it before its entry chooses (ResetScreen).
void ResetBoardView();
