// The two entry boxes: a player's name and a deal's price. One box layout, a
// fixed-width field filled from the left, Backspace to go back, Enter to end.
#include "screen/entry.h"

#include <vector>

#include "base/code_page.h"
#include "base/key_codes.h"
#include "screen/backend.h"
#include "screen/decider.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/notices.h"
#include "screen/panel.h"
#include "screen/pointer.h"
#include "screen/saved_area.h"
#include "screen/transcript.h"
#include "state/translation.h"

namespace {

constexpr int kBoxLeft = 165, kBoxTop = 100, kBoxRight = 475, kBoxBottom = 150;

int Cw() { return TextWidth("T"); }
int Ch() { return TextHeight("T"); }

// The line that says how to end; with no keyboard at hand it is the button
// that ends the entry.
const char* const kDone = TrKey("Press <ENTER> when done. ");
int DoneX() { return kBoxLeft + 7 * Cw(); }
int DoneY() { return kBoxBottom - Ch(); }

SavedArea OpenEntryBox(const std::string& prompt, const std::string& label) {
    ShowPendingNotices();
    const int cw = Cw();
    const int ch = Ch();
    SetActivePage(visualPage);
    SavedArea saved(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    SetFillStyle(SolidFill, 1);
    SetColor(0);
    Bar3D(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, 0, false);
    SetColor(15);
    MeasureText("entry", prompt, 40);
    MeasureText("entry", label, 14);
    MeasureText("entry", Tr(kDone), 33);
    const std::string text = prompt.substr(0, 40);
    OutTextXY(320 - static_cast<int>(text.size() / 2) * cw, 103 + ch, text);
    OutTextXY(kBoxLeft + 2 * cw, 103 + 3 * ch, label);
    OutTextXY(DoneX(), DoneY(), Tr(kDone));
    // Only what is typed into the box counts, not keys pressed before it opened.
    EmptyKeyboard();
    return saved;
}

void DrawField(const std::string& text, int places) {
    const int cw = Cw();
    const int ch = Ch();
    const int left = kBoxLeft + 16 * cw;
    const int top = 103 + 3 * ch;
    SetFillStyle(SolidFill, 11);
    Bar(left, top, left + places * cw, top + ch);
    SetColor(1);
    OutTextXY(left, top, text);
}

// While the box is up a click means nothing but on the line that says to
// press Enter, which it presses; a backend without a keyboard of its own
// offers the device's when the box is touched.
void EntryPointer(const KeyEvent& ev) {
    if (ev.pointer == KeyEvent::Pointer::Click &&
        PointIn(ev, DoneX(), DoneY(), DoneX() + TextWidth(Tr(kDone)) - 1, DoneY() + Ch() - 1))
        QueueKey(kKeyEnter);
}

class TypingScope {
public:
    explicit TypingScope(bool digitsOnly) : pointing_(EntryPointer) {
        CurrentPlatform().textEntryOpened(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, digitsOnly);
    }
    ~TypingScope() { CurrentPlatform().textEntryClosed(); }
    TypingScope(const TypingScope&) = delete;
    TypingScope& operator=(const TypingScope&) = delete;

private:
    PointerScope pointing_;
};

void CloseEntryBox(SavedArea& saved) {
    saved.Restore();
    SetActivePage(activePage);
}

// The box in words: what is typed so far, and Enter to end.
DialogView EntryWords(const std::string& prompt, const std::string& label, const std::string& typed, int places,
                      bool digitsOnly) {
    DialogView v;
    v.kind = "entry";
    v.title = prompt.substr(0, 40);
    v.lines = {label};
    v.choices = {{Tr("Done (Enter)"), {PlainKey(kKeyEnter)}}};
    v.typed = typed;
    v.places = places;
    v.digitsOnly = digitsOnly;
    return v;
}

// An arrow or function key is two codes; its scan code is no letter or digit
// the player typed, so both codes go.
int ReadTypedKey() {
    int key = ReadKey();
    while (key == 0) {
        ReadKey();
        key = ReadKey();
    }
    return key;
}

}  // namespace

std::string EnterName(const std::string& prompt) {
    constexpr int kPlaces = 10;
    SavedArea saved = OpenEntryBox(prompt, Tr("Enter name :"));
    TypingScope typing(false);
    std::string field(kPlaces, ' ');
    int p = 1;
    DrawField(field, kPlaces);
    DialogWords words(EntryWords(prompt, Tr("Enter name :"), "", kPlaces, false));

    for (int key = ReadTypedKey(); key != kKeyEnter; key = ReadTypedKey()) {
        // Names are in capitals, accented ones too.
        key = CodePageUpper(key);
        if (key == ' ' || CodePageIsLetter(key)) {
            if (p <= kPlaces) field[p - 1] = static_cast<char>(key);
            DrawField(field, kPlaces);
            if (p <= kPlaces) ++p;
        } else if (key == kKeyBackspace) {
            if (p > 1) {
                --p;
                field[p - 1] = ' ';
            }
            DrawField(field, kPlaces);
        }
        words.update(EntryWords(prompt, Tr("Enter name :"), field.substr(0, p - 1), kPlaces, false));
    }
    CloseEntryBox(saved);

    // Trailing blanks go, but never the first place: a blank name stays one blank.
    std::string name = field;
    while (name.size() > 1 && !CodePageIsLetter(static_cast<unsigned char>(name.back()))) name.pop_back();
    if (name.size() < kPlaces) name.insert(0, (11 - name.size()) / 2, ' ');

    Transcript({"entry", DeciderField(), prompt.substr(0, 40), "-> " + name});
    return name;
}

double EnterAmount(const std::string& prompt) {
    constexpr int kPlaces = 6;
    SavedArea saved = OpenEntryBox(prompt, Tr("Enter amount :"));
    TypingScope typing(true);
    std::string field(kPlaces, ' ');
    int filled = 0;
    DrawField(field, kPlaces);
    DialogWords words(EntryWords(prompt, Tr("Enter amount :"), "", kPlaces, true));

    for (int key = ReadTypedKey(); key != kKeyEnter; key = ReadTypedKey()) {
        if (key >= '0' && key <= '9') {
            if (filled < kPlaces)
                field[filled++] = static_cast<char>(key);
            else
                field[kPlaces - 1] = static_cast<char>(key);
            DrawField(field, kPlaces);
        } else if (key == kKeyBackspace && filled > 0) {
            field[--filled] = ' ';
            DrawField(field, kPlaces);
        }
        words.update(EntryWords(prompt, Tr("Enter amount :"), field.substr(0, filled), kPlaces, true));
    }
    CloseEntryBox(saved);

    long amount = 0;
    for (int i = 0; i < filled; ++i) amount = amount * 10 + (field[i] - '0');
    Transcript({"entry", DeciderField(), prompt.substr(0, 40), "-> " + std::to_string(amount)});
    return static_cast<double>(amount);
}
