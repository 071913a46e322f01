/*
 * Holds the current board view, Classic until set otherwise, and turns it into a word and back.
 * Setting it redraws nothing.
 */
#include "screen/board_view.h"

#include <algorithm>
#include <cctype>

namespace {

BoardView gView = BoardView::Classic;

// Any case, as the pace's words are read.
bool SameWord(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

BoardView CurrentBoardView() { return gView; }
void SetBoardView(BoardView view) { gView = view; }
bool ModernView() { return gView == BoardView::Modern; }

const char* BoardViewWord(BoardView view) { return view == BoardView::Modern ? "modern" : "classic"; }

// Matches against BoardViewWord itself, so "MODERN" gives Modern, while "mod" gives nullopt.
std::optional<BoardView> BoardViewFromWord(std::string_view word) {
    for (BoardView view : {BoardView::Classic, BoardView::Modern})
        if (SameWord(word, BoardViewWord(view))) return view;
    return std::nullopt;
}

void ResetBoardView() { gView = BoardView::Classic; }
