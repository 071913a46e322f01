/*
 * Keeps the latest events in a queue, passes each new one to the listeners, and turns events into
 * text and back. The table kKinds drives both directions: EventText writes just the fields whose
 * bits a kind has, and ParseEventFields demands the same fields in the same order, so the tests in
 * the two must stay in step. The queue and the listener list are shared by all callers and have no
 * lock, so events belong on one thread.
 */
#include "state/game_events.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

std::deque<GameEvent> gKept;
// Never destroyed: a listener of static duration elsewhere (the notices')
// leaves it at exit, after this file's statics may have gone.
std::vector<ListenToEvents*>& Listeners() {
    // Made at the first call, so a listener built during another file's static initialisation
    // finds the list ready, whatever the order of files.
    static auto* listeners = new std::vector<ListenToEvents*>;
    return *listeners;
}

// The fields a kind has, in the order its text gives them.
enum Field : unsigned {
    // One bit a field, so that a kind's fields are an or of them. A new field needs its own bit
    // and a step in both EventText and ParseEventFields.
    kPlayer = 1,
    kOther = 2,
    kFrom = 4,
    kSquare = 8,
    kAmount = 16,
    kDice = 32,
    kCard = 64,
    kWhy = 128,
};

struct KindForm {
    EventKind kind;
    const char* name;
    unsigned fields;
    unsigned whys;  // those it may give, a bit each
};

// The reason's place in Why is its bit number: None gives 1, Debt (7) gives 128. None therefore
// has to be allowed like any other reason.
constexpr unsigned Bit(Why why) { return 1u << static_cast<unsigned>(why); }
template <class... Whys>
constexpr unsigned Bits(Whys... whys) {
    // Bits(Why::None, Why::Debt) is 1 | 128 = 129.
    return (0u | ... | Bit(whys));
}

bool MayGive(const KindForm& form, Why why) { return (form.whys & Bit(why)) != 0; }

// Rows are found by kind or by name, never by position, so their order is free. The names go into
// saved games: a renamed kind would no longer be read from an older one.
const KindForm kKinds[] = {
    {EventKind::Turn, "turn", kPlayer, 0},
    {EventKind::Rolled, "rolled", kPlayer | kDice, 0},
    {EventKind::Moved, "moved", kPlayer | kFrom | kSquare, 0},
    {EventKind::Paid, "paid", kPlayer | kOther | kSquare | kAmount | kWhy,
     Bits(Why::Rent, Why::Fee, Why::Card, Why::CourtFee, Why::PayCheck, Why::Interest)},
    {EventKind::Bought, "bought", kPlayer | kSquare | kAmount, 0},
    {EventKind::BuiltOffice, "built", kPlayer | kSquare | kAmount, 0},
    {EventKind::SoldOffice, "sold", kPlayer | kSquare | kAmount | kWhy, Bits(Why::None, Why::Debt)},
    {EventKind::Bankrupted, "bankrupted", kPlayer | kSquare | kAmount | kWhy, Bits(Why::None, Why::Debt)},
    {EventKind::Recovered, "recovered", kPlayer | kSquare | kAmount, 0},
    {EventKind::DrewCard, "drew", kPlayer | kCard, 0},
    {EventKind::Dealt, "dealt", kPlayer | kOther | kSquare | kAmount, 0},
    {EventKind::WentToCourt, "court", kPlayer | kFrom | kWhy, Bits(Why::ThreeDoubles, Why::ReportToCourt, Why::Card)},
    {EventKind::LeftCourt, "released", kPlayer | kWhy,
     Bits(Why::Doubles, Why::CourtFee, Why::ReleaseCard, Why::ServedTime)},
    {EventKind::Prison, "prison", kPlayer | kOther | kAmount, 0},
    {EventKind::HandedOver, "handed", kPlayer | kWhy, Bits(Why::ToComputer, Why::ToHuman)},
    {EventKind::Left, "left", kPlayer | kWhy, Bits(Why::Debt, Why::Conceded)},
    {EventKind::Won, "won", kPlayer, 0},
};

// In the order of Why.
const char* const kWhyNames[] = {
    "none",          "rent",    "fee",     "card",         "court-fee", "pay-check", "interest",    "debt",
    "three-doubles", "report-to-court", "doubles", "release-card", "served", "conceded", "to-computer", "to-human",
};
// This checks the count alone. Two names in the wrong order would still compile, and both writing
// and parsing use the index as the Why.
static_assert(std::size(kWhyNames) == static_cast<std::size_t>(Why::ToHuman) + 1, "a name for every Why");

const KindForm* FormOf(EventKind kind) {
    for (const KindForm& f : kKinds)
        if (f.kind == kind) return &f;
    return nullptr;
}

// The bound keeps the cast to long long in EventText within range. An infinity fails it and a NaN
// fails the equality, so both go to FractionText.
bool WholeDollars(double amount) { return amount == std::floor(amount) && std::fabs(amount) < 1e15; }

// An amount that is not whole dollars in as few digits as read back to it.
std::string FractionText(double amount) {
    char buf[64];
    // Seventeen significant digits are enough for any finite double to read back exactly, so the
    // last try cannot miss. 2.25 fails as "2" and "2.2" and stops at three digits.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, amount);
        if (std::strtod(buf, nullptr) == amount) break;
    }
    return buf;
}

// The whole text must be the number: "6x", " 6" and "+6" all fail. A number out of range is still
// stored in value before false is returned, so callers parse into something they can throw away.
bool ParseInt(const std::string& text, int low, int high, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && !text.empty() && value >= low && value <= high;
}

// Digits, an optional fraction and an optional exponent: what EventText writes.
bool ParseAmount(const std::string& text, double& value) {
    // The library's parsers also take words such as "inf" and "nan", which this refuses. The
    // exponent signs must stay allowed, since FractionText writes 1e15 as "1e+15".
    if (text.empty() || text.find_first_not_of("0123456789.e+-") != std::string::npos) return false;
    if (text[0] < '0' || text[0] > '9') return false;
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
#else
    // A C++ library without from_chars for reals (the browser edition's).
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
#endif
    return std::isfinite(value) && value >= 0;
}

}  // namespace

void EmitEvent(const GameEvent& event) {
    // Kept before anyone is told, so a listener that calls KeptEvents finds this event as the
    // newest.
    gKept.push_back(event);
    if (gKept.size() > kKeptEvents) gKept.pop_front();
    // A listener may come or go while it listens (a nested scope): the list
    // is read afresh at each step.
    std::vector<ListenToEvents*>& listeners = Listeners();
    // An index stays valid when the vector grows, where an iterator would not. A listener added
    // meanwhile goes to the end and hears this event too.
    for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i]->listener_(event);
}

std::vector<GameEvent> KeptEvents() { return {gKept.begin(), gKept.end()}; }

void SetKeptEvents(const std::vector<GameEvent>& events) {
    // Of 35 events the first 5 are skipped. The comparison comes first because the unsigned
    // subtraction would wrap for a shorter list.
    const std::size_t skip = events.size() > kKeptEvents ? events.size() - kKeptEvents : 0;
    gKept.assign(events.begin() + static_cast<std::ptrdiff_t>(skip), events.end());
}

ListenToEvents::ListenToEvents(std::function<void(const GameEvent&)> listener) : listener_(std::move(listener)) {
    // The list holds the object's address, which is why the class cannot be copied: it has to stay
    // where it was built until its destructor takes the address out.
    Listeners().push_back(this);
}

ListenToEvents::~ListenToEvents() {
    std::vector<ListenToEvents*>& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

std::string EventText(const GameEvent& e, char separator) {
    const KindForm* form = FormOf(e.kind);
    if (!form) return "unknown";
    // Made for every event a transcript records: appended in place.
    std::string out;
    out.reserve(80);
    out += form->name;
    auto digits = [&](long long value) {
        char buf[24];
        // The longest long long takes 20 characters with its sign, so the buffer always suffices.
        // to_chars writes no closing zero; its end pointer gives the length.
        out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
    };
    auto number = [&](const char* key, long long value) {
        out += separator;
        out += key;
        digits(value);
    };
    const unsigned f = form->fields;
    if (f & kPlayer) number("player=", e.player);
    if (f & kOther) number("other=", e.other);
    if (f & kFrom) number("from=", e.from);
    if (f & kSquare) number("square=", e.square);
    if (f & kAmount) {
        // 600 becomes "amount=600" and 12.5 becomes "amount=12.5".
        if (WholeDollars(e.amount)) {
            number("amount=", static_cast<long long>(e.amount));
        } else {
            out += separator;
            out += "amount=" + FractionText(e.amount);
        }
    }
    if (f & kDice) {
        number("dice=", e.die1);
        // Both dice make one field, as in "dice=3,4", so the comma stays whatever the separator
        // is.
        out += ',';
        digits(e.die2);
    }
    if (f & kCard) number("card=", e.card);
    if (f & kWhy) {
        const auto w = static_cast<std::size_t>(e.why);
        out += separator;
        out += "why=";
        // A value beyond the enum is written as "none" rather than read past the table.
        out += w < std::size(kWhyNames) ? kWhyNames[w] : "none";
    }
    return out;
}

std::vector<std::string> EventFields(const GameEvent& e) {
    // Splitting at blanks works because no kind name, reason or number contains one. A new name
    // must not either.
    const std::string text = EventText(e, ' ');
    std::vector<std::string> fields;
    // The last field ends at text.size(), which puts at one past it and ends the loop. "won
    // player=2" gives ends 3 and 12, then at is 13.
    for (std::size_t at = 0, end; at <= text.size(); at = end + 1) {
        end = std::min(text.find(' ', at), text.size());
        fields.push_back(text.substr(at, end - at));
    }
    return fields;
}

bool ParseEventFields(const std::vector<std::string>& fields, GameEvent& event) {
    if (fields.empty()) return false;
    const KindForm* form = nullptr;
    for (const KindForm& f : kKinds)
        if (fields[0] == f.name) form = &f;
    if (!form) return false;
    // Filled in apart from the caller's event, which stays untouched on every failure. Fields the
    // kind lacks keep their defaults.
    GameEvent e;
    e.kind = form->kind;
    // A payment's either end may be the bank, and it may be for no square.
    const bool paid = e.kind == EventKind::Paid;
    std::size_t at = 1;
    // The next field, which must be `key=value`.
    auto value = [&](const char* key, std::string& out) {
        if (at >= fields.size()) return false;
        const std::string& field = fields[at++];
        // The equals sign belongs to the prefix, so a longer key that merely starts with this one
        // is refused.
        const std::string prefix = std::string(key) + "=";
        if (field.compare(0, prefix.size(), prefix) != 0) return false;
        out = field.substr(prefix.size());
        return true;
    };
    std::string v;
    const unsigned f = form->fields;
    if ((f & kPlayer) && !(value("player", v) && ParseInt(v, paid ? 0 : 1, 6, e.player))) return false;
    if ((f & kOther) && !(value("other", v) && ParseInt(v, paid ? 0 : 1, 6, e.other))) return false;
    if ((f & kFrom) && !(value("from", v) && ParseInt(v, 1, 44, e.from))) return false;
    if ((f & kSquare) && !(value("square", v) && ParseInt(v, paid ? 0 : 1, 44, e.square))) return false;
    if ((f & kAmount) && !(value("amount", v) && ParseAmount(v, e.amount))) return false;
    if (f & kDice) {
        // A missing field and a missing comma both end as npos. In "3,4,5" the second part is
        // "4,5", which ParseInt refuses.
        const std::size_t comma = value("dice", v) ? v.find(',') : std::string::npos;
        if (comma == std::string::npos || !ParseInt(v.substr(0, comma), 1, 6, e.die1) ||
            !ParseInt(v.substr(comma + 1), 1, 6, e.die2))
            return false;
    }
    if ((f & kCard) && !(value("card", v) && ParseInt(v, 1, 38, e.card))) return false;
    if (f & kWhy) {
        if (!value("why", v)) return false;
        const auto name = std::find(std::begin(kWhyNames), std::end(kWhyNames), v);
        if (name == std::end(kWhyNames)) return false;
        e.why = static_cast<Why>(name - std::begin(kWhyNames));
        // A known reason must also suit the kind: "why=rent" passes for "paid" but not for "sold".
        if (!MayGive(*form, e.why)) return false;
    }
    // Fields left over make the text invalid, just as missing ones do.
    if (at != fields.size()) return false;
    // Refuses a payment from a player to himself, or from the bank to the bank (0 and 0).
    if (paid && e.player == e.other) return false;
    event = e;
    return true;
}
