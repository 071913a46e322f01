// The modal pop-ups: menus, message boxes, the property list and the prompt bar.
#pragma once

#include <cstdint>
#include <string>

#include "base/key_codes.h"
#include "state/game_state.h"

// What the next message box and menu show, filled in by the game before it
// asks: the screen's own, no part of the game state.
extern IndexedArray<ShortString<40>, 1, 3> messageLines;
extern MenuList menuItems;
// Sets one message line, and the three at once (the caller then shows them).
void SetMessageLine(int i, const std::string& text);
void SetMessageLines(const std::string& line1, const std::string& line2, const std::string& line3);

// What F1 does in a menu (see "F1" below).
constexpr int kMenuF1 = kScanF1;
enum class MenuF1 {
    Answers,    // closes the menu, which answers kMenuF1
    AsksAgain,  // closes the menu and opens it again: no options from here
};
int RunMenu(const std::string& title, const MenuList& items, int x, int y, int count, int width,
            MenuF1 f1 = MenuF1::Answers);
// Every dialog asks its decider (screen/decider.h) and names it in its
// transcript line, right after the line's kind.
// A message box closes after 2.5 s when its decider is a computer player and
// on Enter otherwise; OnEnter waits for Enter whoever decides.
enum class MessageClose { ByDecider, OnEnter };
void ShowMessage(MessageClose close = MessageClose::ByDecider);
// A deal put to the decider: the message lines stay up in their box while
// the menu of menuItems under it asks (as RunMenu); the menu's answer.
int RunOffer(const std::string& title, int count, int width);
void ShowPrompt(const std::string& text);
int ChooseProperty(const SquareList& list, int count, const std::string& caption);
// The same under the prompt that says how to choose, which goes when it closes.
int SelectProperty(const SquareList& list, int count, const std::string& caption);
// A computer player's pause over a list or the board (the pace's share of
// about 6 s), and over something it says, which keeps a beat at any pace.
// Enter when it ran out, else the first code of the key that ended it.
int ComputerPause();
int ComputerMessagePause();
// Sets the three lines and shows them.
void ShowMessageLines(const std::string& line1, const std::string& line2, const std::string& line3);

// While a game is under way the window's close button opens the options menu
// over whatever is on the screen, which is as it was when the menu closes
// (unless the game was ended there: then the program ends at once). Closing
// again while an options menu is up, or before or after a game, ends the
// program at once.
void SetCloseOpensOptions(bool on);
// Closing quits at once for as long as it lives (an options menu is up).
class CloseQuitsAtOnce {
public:
    CloseQuitsAtOnce();
    ~CloseQuitsAtOnce();
    CloseQuitsAtOnce(const CloseQuitsAtOnce&) = delete;
    CloseQuitsAtOnce& operator=(const CloseQuitsAtOnce&) = delete;

private:
    bool before_;
};

// F1: every one the game takes goes to OpenOptions, the one door to the
// options menu the game installed (screen/hooks.h):
// - a menu closes on it and answers kMenuF1, and its caller opens the options
//   and asks again, or it opens again by itself where the options have no
//   place (MenuF1::AsksAgain: the main menu, inside the options, conceding;
//   the set-up takes it for its own options);
// - a message box opens them as it closes; a list or card a human answers
//   takes no F1;
// - a computer's pause does not stop for them: F1 there, or among the keys a
//   dialog drops as it opens while a computer decides, is a request
//   (RequestOptions), answered as the computer's list closes, or by
//   OpenOptionsIfAsked as its message closes, once its card is carried out and
//   at each business of its pass over them.
// The window's close button opens them too, over whatever is on the screen.
void OpenOptions();
// The same over a dialog about to open or up: whatever the options change of
// the message lines, menu items, prompt bar and pop-up save is put back.
void OpenOptionsOverDialog();
void RequestOptions();
// True once for each request.
bool TakeOptionsRequest();
// Opens the options when they were requested, when an F1 waits among the keys
// pressed since, or when pressed says F1 ended the dialog that just closed.
void OpenOptionsIfAsked(bool pressed = false);
// Drops the keys already pressed (a dialog acts only on keys pressed while it
// is up), keeping an F1 pressed while a computer decides as a request.
void EmptyKeyboardKeepingF1();

// No options asked for, the close button ending the program, no hooks, no
// message lines or menu items (ResetScreen).
void ResetDialogs();
