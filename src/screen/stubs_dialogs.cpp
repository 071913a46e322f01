/*
 * Definitions of the dialog and entry calls that satisfy the linker; each throws std::logic_error
 * naming the function called, and no value reaches the caller.
 */
#include <stdexcept>
// The name must be a string literal, as it is joined to the message at compile time.
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")

#include "screen/dialogs.h"
#include "screen/entry.h"
int RunMenu(const std::string&, const MenuList&, int, int, int, int) { NOT_BUILT("RunMenu"); }
void ShowMessage() { NOT_BUILT("ShowMessage"); }
void ShowPrompt(const std::string&) { NOT_BUILT("ShowPrompt"); }
int ChooseProperty(const SquareList&, int, const std::string&) { NOT_BUILT("ChooseProperty"); }
int ComputerPause() { NOT_BUILT("ComputerPause"); }
void ShowMessageLines(const std::string&, const std::string&, const std::string&) { NOT_BUILT("ShowMessageLines"); }
void DrawPropertyRow(int, int) { NOT_BUILT("DrawPropertyRow"); }
std::string EnterName(const std::string&) { NOT_BUILT("EnterName"); }
double EnterAmount(const std::string&) { NOT_BUILT("EnterAmount"); }
