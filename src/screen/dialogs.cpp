// The modal pop-ups: menus, the three-line message box, the scrolling property
// list and the prompt bar. Each one draws on the shown page, keeps what it
// covers (SavedArea) and puts it back when it closes.
#include "screen/dialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/key_codes.h"
#include "base/program_exit.h"
#include "screen/decider.h"
#include "screen/graph.h"
#include "screen/hooks.h"
#include "screen/keyboard.h"
#include "screen/notices.h"
#include "screen/pace.h"
#include "screen/panel.h"
#include "screen/pointer.h"
#include "screen/saved_area.h"
#include "screen/square_list.h"
#include "screen/transcript.h"
#include "state/translation.h"

IndexedArray<ShortString<40>, 1, 3> messageLines;
MenuList menuItems;

void SetMessageLine(int i, const std::string& text) {
    MeasureText("message", text, ShortString<40>::kSize);
    messageLines[i] = text;
}

void SetMessageLines(const std::string& line1, const std::string& line2, const std::string& line3) {
    SetMessageLine(1, line1);
    SetMessageLine(2, line2);
    SetMessageLine(3, line3);
}

namespace {

const std::string kCursorMark(1, '\x10');

// F1 pressed while a computer player decides, not yet answered by the options menu.
bool gOptionsWanted = false;

}  // namespace

namespace {

// Where a menu draws: the drawing and the pointer's hit areas both use it.
struct MenuLayout {
    int x, y, count, width, cw, ch;
    int Right() const { return x + (width + 3) * cw; }
    int Bottom() const { return y + (count + 3) * ch; }
    int ItemTop(int i) const { return y + (i + 1) * ch; }
    // The item whose row holds the point, across the box; 0 for none.
    int ItemAt(const KeyEvent& ev) const {
        for (int i = 1; i <= count; ++i)
            if (PointIn(ev, x, ItemTop(i), Right(), ItemTop(i) + ch - 1)) return i;
        return 0;
    }
};

// A click on an item takes the cursor there and chooses it, the wheel moves
// the cursor, a right click anywhere is Esc.
void MenuPointer(const MenuLayout& m, int cursor, const KeyEvent& ev) {
    switch (ev.pointer) {
        case KeyEvent::Pointer::Click:
            if (const int item = m.ItemAt(ev)) {
                QueueCursorSteps(item - cursor);
                QueueKey(kKeyEnter);
            }
            break;
        case KeyEvent::Pointer::RightClick: QueueKey(kKeyEsc); break;
        case KeyEvent::Pointer::Wheel:
            if (m.count > 0) QueueCursorSteps(ev.wheel);
            break;
        case KeyEvent::Pointer::Swipe:
        case KeyEvent::Pointer::None: break;
    }
}

}  // namespace

namespace {

// The lines shown over the next menu (an offer's), for its words; the menu
// takes them as it opens.
std::vector<std::string> gMenuLines;

// The menu in words: each item, and Esc to leave.
DialogView MenuWords(const std::string& title, const std::vector<std::string>& lines, const MenuList& menu,
                     int count, int cursor) {
    DialogView v;
    v.kind = "menu";
    v.title = title;
    v.lines = lines;
    for (int i = 1; i <= count; ++i) v.choices.push_back({menu[i], CursorKeys(i - cursor, {PlainKey(kKeyEnter)})});
    v.choices.push_back({Tr("Leave (Esc)"), {PlainKey(kKeyEsc)}});
    v.cursor = count > 0 ? cursor - 1 : -1;
    return v;
}

int RunMenuOnce(const std::string& title, const MenuList& items, int x, int y, int count, int width) {
    const std::string menuTitle = title.substr(0, 255);
    const MenuList menu = items;
    const std::vector<std::string> lines = std::exchange(gMenuLines, {});
    count = std::clamp(count, 0, MenuList::last());
    ShowPendingNotices();
    EmptyKeyboardKeepingF1();
    SetActivePage(visualPage);
    const int cw = TextWidth("T");
    const int ch = TextHeight("T");
    // The box is as wide as its caller says: the title stays inside it up to
    // two characters wider than that, an item up to one.
    MeasureText("menu", menuTitle, static_cast<std::size_t>(std::max(width + 2, 0)));
    for (int i = 1; i <= count; ++i) MeasureText("menu", menu[i], static_cast<std::size_t>(std::max(width + 1, 0)));
    const MenuLayout m{x, y, count, width, cw, ch};

    const int right = m.Right();
    const int bottom = m.Bottom();
    SavedArea saved(x, y, right, bottom);
    SetFillStyle(SolidFill, 1);
    SetColor(0);
    Bar3D(x, y, right, bottom, 0, false);

    SetColor(14);
    const int titleLength = static_cast<int>(menuTitle.size());
    OutTextXY(x + ((width - titleLength) / 2 + 1) * cw, y + 2, menuTitle);
    for (int i = 1; i <= count; ++i) OutTextXY(x + 2 * cw, m.ItemTop(i), menu[i]);

    int cursor = 1;
    int result = -1;
    PointerScope pointing([&](const KeyEvent& ev) { MenuPointer(m, cursor, ev); });
    DialogWords words(MenuWords(menuTitle, lines, menu, count, cursor));
    while (result < 0) {
        SetFillStyle(SolidFill, 1);
        Bar(x + cw, y + ch + 2, x + 2 * cw - 1, y + (count + 2) * ch);
        SetColor(14);
        OutTextXY(x + cw, m.ItemTop(cursor), kCursorMark);
        words.update(MenuWords(menuTitle, lines, menu, count, cursor));

        int key = ReadKey();
        if (key == 0) {
            int scan = ReadKey();
            if (scan == kScanUp && count > 0)
                cursor = cursor == 1 ? count : cursor - 1;
            else if (scan == kScanDown && count > 0)
                cursor = cursor >= count ? 1 : cursor + 1;
            else if (scan == kScanF1)
                result = kMenuF1;
        } else if (key == kKeyEnter) {
            result = cursor;
        } else if (key == kKeyEsc) {
            result = 0;
        }
    }

    saved.Restore();
    SetActivePage(activePage);

    std::vector<std::string> line{"menu", DeciderField(), menuTitle};
    for (int i = 1; i <= count; ++i) line.push_back(menu[i]);
    line.push_back("-> " + std::to_string(result));
    Transcript(std::move(line));
    return result;
}

}  // namespace

int RunMenu(const std::string& title, const MenuList& items, int x, int y, int count, int width, MenuF1 f1) {
    for (;;) {
        const int result = RunMenuOnce(title, items, x, y, count, width);
        if (result != kMenuF1 || f1 == MenuF1::Answers) return result;
    }
}

namespace {

bool gCloseOpensOptions = false;

// The options menu opened by the close button, over any dialog or pause: it
// puts back all it changes of the screen and of the dialog beneath.
void OptionsOnClose() {
    if (!screenHooks.optionsMenu) throw ProgramExit{0};
    OpenOptionsOverDialog();
    if (gameOver) throw ProgramExit{0};
}

}  // namespace

void OpenOptionsOverDialog() {
    const std::vector<uint8_t> popup(popupSave, popupSave + kPopupSaveSize);
    const auto lines = messageLines;
    const MenuList items = menuItems;
    const int page = GetActivePage();
    const int colour = GetColor();
    const int fill = GetFillColor();
    const int top = GetMaxY() - TextHeight("T");
    std::vector<uint8_t> prompt(ImageSize(0, top, 639, GetMaxY()));
    SetActivePage(visualPage);
    GetImage(0, top, 639, GetMaxY(), prompt);

    OpenOptions();

    SetActivePage(visualPage);
    PutImage(0, top, prompt, COPY_PUT);
    std::copy(popup.begin(), popup.end(), popupSave);
    messageLines = lines;
    menuItems = items;
    SetColor(colour);
    SetFillStyle(SolidFill, fill);
    SetActivePage(page);
}

void SetCloseOpensOptions(bool on) {
    gCloseOpensOptions = on;
    SetCloseHandler(on ? OptionsOnClose : nullptr);
}

CloseQuitsAtOnce::CloseQuitsAtOnce() : before_(gCloseOpensOptions) { SetCloseOpensOptions(false); }
CloseQuitsAtOnce::~CloseQuitsAtOnce() { SetCloseOpensOptions(before_); }

void ResetDialogs() {
    SetCloseOpensOptions(false);
    gOptionsWanted = false;
    screenHooks = ScreenHooks{};
    for (auto& l : messageLines) l = "";
    for (auto& m : menuItems) m = "";
}

void OpenOptions() {
    if (screenHooks.optionsMenu) screenHooks.optionsMenu();
}

void RequestOptions() { gOptionsWanted = true; }

bool TakeOptionsRequest() {
    const bool wanted = gOptionsWanted;
    gOptionsWanted = false;
    return wanted;
}

void OpenOptionsIfAsked(bool pressed) {
    bool f1 = TakeOptionsRequest();
    if (PollF1()) f1 = true;
    if (f1 || pressed) OpenOptions();
}

void EmptyKeyboardKeepingF1() {
    if (EmptyKeyboard() && DeciderIsComputer()) RequestOptions();
}

void ShowMessage(MessageClose close) {
    ShowPendingNotices();
    bool f1 = false;
    SetActivePage(visualPage);
    const int cw = TextWidth("T");
    const int ch = TextHeight("T");
    SavedArea saved(160, 100, 480, 150);
    SetFillStyle(SolidFill, 1);
    SetColor(0);
    Bar3D(160, 100, 480, 150, 0, false);
    SetColor(15);
    EmptyKeyboardKeepingF1();

    for (int i = 1; i <= 3; ++i) {
        const std::string& text = messageLines[i];
        OutTextXY(320 - static_cast<int>(text.size() / 2) * cw, 103 + i * ch, text);
    }

    DialogWords words(WaitingForEnter("message", {messageLines[1], messageLines[2], messageLines[3]}));
    if (close == MessageClose::ByDecider && DeciderIsComputer()) {
        Delay(PacedMessageMs(2500));
        if (PollF1()) f1 = true;
    } else {
        const std::string press = Tr("Press <ENTER> to continue. ");
        MeasureText("message", press, 33);
        OutTextXY(160 + 7 * cw, 150 - ch, press);
        PointerScope pointing(ClickIsEnter);
        // 59 is both F1's second code and a typed ';': either asks for the options.
        for (;;) {
            int key = ReadKey();
            if (key == kKeyEnter) break;
            if (key == kScanF1) {
                f1 = true;
                break;
            }
        }
    }

    saved.Restore();
    SetActivePage(activePage);
    Transcript({"message", DeciderField(), messageLines[1], messageLines[2], messageLines[3]});

    // A key pressed while the box closed: only F1 means something.
    OpenOptionsIfAsked(f1);
}

int RunOffer(const std::string& title, int count, int width) {
    const auto lines = messageLines;
    SetActivePage(visualPage);
    const int cw = TextWidth("T");
    const int ch = TextHeight("T");
    // The menu opens while the box is up and keeps its own area in popupSave.
    SavedArea saved(160, 100, 480, 150, SaveBuffer::Own);
    SetFillStyle(SolidFill, 1);
    SetColor(0);
    Bar3D(160, 100, 480, 150, 0, false);
    SetColor(15);
    for (int i = 1; i <= 3; ++i) OutTextXY(320 - static_cast<int>(lines[i].size() / 2) * cw, 103 + i * ch, lines[i]);
    SetActivePage(activePage);
    // Both sides and the money, for those who read the dialog in words.
    for (int i = 1; i <= 3; ++i)
        if (!lines[i].empty()) gMenuLines.push_back(lines[i]);
    const int choice = RunMenu(title, menuItems, 280, 156, count, width);
    SetActivePage(visualPage);
    saved.Restore();
    SetActivePage(activePage);
    Transcript({"offer", DeciderField(), lines[1], lines[2], lines[3]});
    return choice;
}

void ShowMessageLines(const std::string& line1, const std::string& line2, const std::string& line3) {
    SetMessageLines(line1, line2, line3);
    ShowMessage();
}

void ShowPrompt(const std::string& text) {
    SetActivePage(visualPage);
    const int cw = TextWidth("T");
    const int ch = TextHeight("T");
    const int top = GetMaxY() - ch;
    MeasureText("prompt", text, 80);
    if (text.size() > 2) {
        SetFillStyle(SolidFill, 1);
        Bar(0, top, 639, GetMaxY());
        SetColor(14);
        const int length = static_cast<int>(std::min<std::size_t>(text.size(), 255));
        OutTextXY(((80 - length) / 2) * cw, top, text.substr(0, 255));
    } else {
        SetFillStyle(SolidFill, 3);
        Bar(0, top, 639, GetMaxY());
    }
    SetActivePage(activePage);
    Transcript({"prompt", text});
}

namespace {

DialogView ListWords(const std::string& title, const SquareListBox& v) {
    DialogView view;
    view.kind = "list";
    view.title = title;
    view.groups = {title};
    AppendEntryChoices(view, v, 0, {});
    view.cursor = v.count > 0 ? v.cursor - 1 : -1;
    view.choices.push_back({Tr("Show its card (Space)"), {PlainKey(kKeySpace)}});
    view.choices.push_back({Tr("Leave (Esc)"), {PlainKey(kKeyEsc)}});
    return view;
}

}  // namespace

int ChooseProperty(const SquareList& list, int count, const std::string& caption) {
    const std::string title = caption.substr(0, 30);
    MeasureText("list", caption, 22);
    ShowPendingNotices();
    EmptyKeyboardKeepingF1();
    // Whose list it is is settled as it opens: a hand-over while it is up must
    // not make the computer choose for a human (or wait on a human's keys).
    const bool computer = DeciderIsComputer();
    SetActivePage(visualPage);
    const int cw = TextWidth("T");

    // Room for the strip a scroll moves, filled by GetImage before every use.
    std::vector<uint8_t> scroll;
    SquareListBox v(list, count, 11, 50, scroll);
    const int top = v.Top();
    const int right = 350 + 24 * cw;
    scroll.resize(ImageSize(350, top, right, v.bottom));
    SavedArea saved(350, top, right, v.bottom);
    SetFillStyle(SolidFill, 0);
    SetColor(11);
    Bar3D(350, top, right, v.bottom, 0, false);
    SetColor(11);
    OutTextXY(350 + ((21 - static_cast<int>(title.size())) / 2 + 1) * cw, top + 4, title);
    DrawListRows(v);

    int result = -1;
    DialogWords words(ListWords(title, v));
    // A computer's list waits for its pause alone, which a click ends.
    PointerScope pointing([&](const KeyEvent& ev) {
        if (computer)
            ClickIsEnter(ev);
        else
            ListPointer(v, ev);
    });
    while (result < 0) {
        DrawListCursor(v);
        words.update(ListWords(title, v));

        int key = computer ? ComputerPause() : ReadKey();
        if (key == 0) {
            int scan = ReadKey();
            if (scan == kScanF1 && computer) {
                // The options open at once, when the list has closed.
                RequestOptions();
                result = v.cursor;
            } else if (scan == kScanUp) {
                if (v.cursor > v.first)
                    --v.cursor;
                else if (v.cursor != 1)
                    ScrollPropertyList(v, false);
            } else if (scan == kScanDown) {
                if (v.cursor < v.last)
                    ++v.cursor;
                else if (v.cursor != v.count)
                    ScrollPropertyList(v, true);
            }
        } else if (key == kKeyEnter) {
            result = v.cursor;
        } else if (key == kKeyEsc) {
            result = 0;
        } else if (key == kKeyV || key == kKeySpace) {
            ShowPictureUnderCursor(v);
        }
    }

    saved.Restore();
    SetActivePage(activePage);

    std::vector<std::string> line{"list", DeciderField(), title};
    AppendEntryNames(line, v);
    line.push_back("-> " + std::to_string(result));
    Transcript(std::move(line));
    if (computer && TakeOptionsRequest()) OpenOptions();
    return result;
}

int SelectProperty(const SquareList& list, int count, const std::string& caption) {
    ShowPrompt(Tr("PRESS <RETURN> TO SELECT,  OR <SPACE> TO VIEW PROPERTY"));
    const int chosen = ChooseProperty(list, count, caption);
    ShowPrompt("");
    return chosen;
}

namespace {

// The wait ends once the whole-seconds count of the time of day passes
// start + 5: after 6 s less the hundredths already gone. On the monotonic
// clock the deadline does not care about midnight.
int ComputerPauseMs() {
    int hour, minute, second, hundredths;
    GetTime(hour, minute, second, hundredths);
    return 6000 - 10 * std::clamp(hundredths, 0, 99);
}

int PauseUntil(int ms) {
    const int key = WaitKeyUntil(MonotonicMs() + ms);
    return key < 0 ? kKeyEnter : key;
}

}  // namespace

int ComputerPause() { return PauseUntil(PacedPauseMs(ComputerPauseMs())); }

int ComputerMessagePause() { return PauseUntil(PacedMessageMs(ComputerPauseMs())); }
