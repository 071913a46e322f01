// What happened in the game, as facts rather than the screen's words: the
// rules emit an event where they change the state, whoever listens hears it
// (the runner's transcript, a soak check), and the last kKeptEvents are kept
// with the game, for the history (F5) and the saved game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class EventKind : uint8_t {
    Turn,         // player's turn begins
    Rolled,       // player threw die1 and die2
    Moved,        // player's token went from `from` to square
    Paid,         // player paid other amount (either may be 0, the bank), on square
    Bought,       // player bought square from the bank for amount
    BuiltOffice,  // player built an office on square for amount
    SoldOffice,   // player sold an office of square for amount
    Bankrupted,   // player put square into bankruptcy for amount
    Recovered,    // player took square out of bankruptcy for amount
    DrewCard,     // player drew card
    Dealt,        // player sold square to other for amount
    WentToCourt,  // player went from `from` to the COURT ROOM
    LeftCourt,    // player is out of court
    Prison,       // player went to debtor's prison: other took his cash (amount) and businesses
    HandedOver,   // player is now played by the computer or by a human
    Left,         // player left the game; what he still had went to the bank
    Won,          // player is the last one left
};

// What a payment was for, and why a player went to court, came out or left.
enum class Why : uint8_t {
    None,
    Rent,
    Fee,  // LAUGH BREAK, INCORPORATION FEES
    Card,
    CourtFee,
    PayCheck,
    Interest,
    Debt,  // a forced sale; a player who could not pay
    ThreeDoubles,
    ReportToCourt,
    Doubles,
    ReleaseCard,
    ServedTime,
    Conceded,
    ToComputer,
    ToHuman,
};

struct GameEvent {
    EventKind kind = EventKind::Turn;
    int player = 0;
    int other = 0;
    int square = 0;
    int from = 0;
    double amount = 0;  // dollars
    int die1 = 0, die2 = 0;
    int card = 0;
    Why why = Why::None;

    bool operator==(const GameEvent&) const = default;
};

// Keeps the event and tells every listener.
void EmitEvent(const GameEvent& event);

// The last events, oldest first: as many as the history shows and the saved
// game keeps.
constexpr std::size_t kKeptEvents = 30;
std::vector<GameEvent> KeptEvents();
// A loaded game's (only the last kKeptEvents are kept); none for a new game.
void SetKeptEvents(const std::vector<GameEvent>& events);

// Hears every event emitted for as long as it lives.
class ListenToEvents {
public:
    explicit ListenToEvents(std::function<void(const GameEvent&)> listener);
    ~ListenToEvents();
    ListenToEvents(const ListenToEvents&) = delete;
    ListenToEvents& operator=(const ListenToEvents&) = delete;

private:
    std::function<void(const GameEvent&)> listener_;
    friend void EmitEvent(const GameEvent& event);
};

// An event as text: its kind's name, then one `field=value` for each field the
// kind has ("paid", "player=1", "other=2", "square=8", "amount=600",
// "why=rent"). The transcript joins them with tabs, the saved game with blanks.
std::vector<std::string> EventFields(const GameEvent& event);
// The same joined by the separator.
std::string EventText(const GameEvent& event, char separator);
// The other way: false unless the fields are exactly those of a known kind,
// each in range (players 0..6, squares 1..44, dice 1..6, cards 1..38, amounts
// from zero).
bool ParseEventFields(const std::vector<std::string>& fields, GameEvent& event);
