// The saved game "GAME.PLY": one value per line, CR LF, read back line by line
// with the reading rules of the game's text files.
#include "state/saved_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "state/game_events.h"
#include "state/game_state.h"
#include "state/open_file.h"
#include "state/replace_file.h"

namespace {

constexpr int kCtrlZ = 26;
constexpr int kMaxPlayers = 6;
// The largest magnitude the game's 6-byte real holds.
constexpr double kLargestReal = 1.7e38;

SavedGameKeeper gKeeper = nullptr;
SavedGameFetcher gFetcher = nullptr;

// The whole of a number whose syntax has been checked, correctly rounded.
// A C++ library without from_chars for reals (the browser edition's) has
// strtod do it, in the C locale the game never leaves.
bool ParseNumber(const std::string& number, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    return ec == std::errc() && end == number.data() + number.size();
#else
    char* end = nullptr;
    errno = 0;
    value = std::strtod(number.c_str(), &end);
    return errno != ERANGE && end == number.c_str() + number.size();
#endif
}

const char* Bool(bool b) { return b ? "T" : "F"; }

void Line(std::string& out, const std::string& value) {
    out += value;
    out += "\r\n";
}

// --- Reading ------------------------------------------------------------------

// The input as the game's text files read: Ctrl-Z or the physical end ends it,
// a line ends at CR and an LF directly after the CR belongs to it.
class LineReader {
public:
    explicit LineReader(std::FILE* f) : f_(f) {}

    bool failed() const { return failed_; }
    bool readError() const { return readError_; }

    // Every value the file holds is a byte: one outside 0..255 is damage,
    // not a number to be taken modulo 256.
    uint8_t Integer() {
        std::string token = Token();
        int32_t value = 0;
        if (!token.empty()) {
            const char* first = token.data();
            const char* last = first + token.size();
            if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
            auto [end, ec] = std::from_chars(first, last, value);
            if (ec != std::errc() || end != last || value < 0 || value > 255) {
                failed_ = true;
                value = 0;
            }
        }
        SkipLine();
        return static_cast<uint8_t>(value);
    }

    double Real() {
        std::string token = Token();
        double value = 0;
        if (!token.empty()) {
            if (!ParseReal(token, value)) {
                failed_ = true;
                value = 0;
            }
        }
        SkipLine();
        return value;
    }

    // The whole line; only its first `keep` characters are kept.
    std::string Text(std::size_t keep) {
        // The line's end is there even when the line is empty; the file's is
        // not: the field is missing.
        if (Peek() == EOF) failed_ = true;
        std::string text;
        for (int c = Peek(); c != EOF && c != '\r'; c = Peek()) {
            Take();
            if (text.size() < keep) text += static_cast<char>(c);
        }
        SkipLine();
        return text;
    }

    bool Boolean() { return Text(255) == "T"; }

    // A line of the block after the game's own lines, which ends at CR, LF
    // or CR LF as the game's other text files do. False at the end of the
    // input; `tooLong` when the line had more than `keep` characters.
    bool BlockLine(std::string& line, std::size_t keep, bool& tooLong) {
        line.clear();
        tooLong = false;
        if (Peek() == EOF) return false;
        for (int c = Peek(); c != EOF; c = Peek()) {
            Take();
            if (c == '\n') break;
            if (c == '\r') {
                if (Peek() == '\n') Take();
                break;
            }
            if (line.size() < keep)
                line += static_cast<char>(c);
            else
                tooLong = true;
        }
        return true;
    }

private:
    int Peek() {
        if (ended_) return EOF;
        if (!havePeek_) {
            peek_ = std::getc(f_);
            havePeek_ = true;
            if (peek_ == EOF && std::ferror(f_)) readError_ = true;
            if (peek_ == EOF || peek_ == kCtrlZ) {
                ended_ = true;
                return EOF;
            }
        }
        return peek_;
    }
    void Take() { havePeek_ = false; }

    // Blanks and control codes before a number are skipped, line ends
    // included; the number runs to the next one of them. A file that ends
    // first has lost the field: a cut file is damaged, not a game of zeros.
    std::string Token() {
        int c = Peek();
        while (c != EOF && c <= 32) {
            Take();
            c = Peek();
        }
        if (c == EOF) failed_ = true;
        std::string token;
        while (c != EOF && c > 32) {
            Take();
            // Nothing valid is this long; keep enough to know it is bad.
            if (token.size() < 400) token += static_cast<char>(c);
            else failed_ = true;
            c = Peek();
        }
        return token;
    }

    void SkipLine() {
        for (int c = Peek(); c != EOF; c = Peek()) {
            Take();
            if (c == '\r') {
                if (Peek() == '\n') Take();
                return;
            }
        }
    }

    static bool Digits(const std::string& s, std::size_t& i) {
        std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i > start;
    }

    // sign, digits, an optional fraction and an optional exponent
    static bool ParseReal(const std::string& s, double& value) {
        std::size_t i = 0;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = (s[i++] == '-');
        std::size_t numberStart = i;
        if (!Digits(s, i)) return false;
        if (i < s.size() && s[i] == '.') {
            ++i;
            if (!Digits(s, i)) return false;
        }
        if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
            if (!Digits(s, i)) return false;
        }
        if (i != s.size()) return false;
        const std::string number = s.substr(numberStart);
        double parsed = 0;
        if (!ParseNumber(number, parsed)) return false;
        if (!(std::fabs(parsed) <= kLargestReal)) return false;
        value = negative ? -parsed : parsed;
        return true;
    }

    std::FILE* f_;
    int peek_ = EOF;
    bool havePeek_ = false;
    bool ended_ = false;
    bool failed_ = false;
    bool readError_ = false;
};

struct Business {
    uint8_t offices = 0;
    uint8_t owner = 0;
    bool bankrupt = false;
};

// What a file holds, read completely before any of it reaches the game.
struct SavedState {
    uint8_t currentPlayer = 0;
    uint8_t playerCount = 0;
    std::array<Player, kMaxPlayers + 1> players{};  // 1..playerCount
    std::array<Business, 32> businesses{};          // ownableSquares order
};

bool InColourGroup(int square) {
    for (const auto& group : groupMembers)
        for (uint8_t member : group)
            if (member != 0 && member == square) return true;
    return false;
}

// --- The block after the game's own lines ------------------------------------------
//
// What the game's own format has no place for: a line that says the block
// begins, its version, then `key = value` lines, read and written by the one
// list of fields below, and a line that ends it, so that a block cut short is
// known for what it is.

constexpr const char* kBlockStart = "[Valmorada]";
constexpr const char* kBlockEnd = "[end]";
// The block's form as this program writes it at most; a newer one is left
// out whole. Each field names the version that brought it, and a block is
// written with the lowest version that has all its lines, so that an older
// game still reads what it knows.
constexpr int kBlockVersion = 2;
// No line of the block is longer; one that is was never written by a game.
constexpr std::size_t kBlockLineLimit = 200;

// What a block holds, read whole before any of it reaches the game.
struct SavedExtras {
    std::vector<GameEvent> events;
    IndexedArray<ComputerLevel, 1, 6> levels{};
    std::vector<Deal> refusedDeals;
};

// More refused offers than any game keeps (it forgets the oldest beyond them).
constexpr std::size_t kKeptRefusals = kMaxRefusedDeals;

// The players of the game the block belongs to: its events name no others.
bool EventOfGame(const GameEvent& e, int playerCount) { return e.player <= playerCount && e.other <= playerCount; }

std::vector<std::string> EventValues() {
    std::vector<std::string> values;
    for (const GameEvent& e : KeptEvents()) values.push_back(EventText(e, ' '));
    return values;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

bool ReadEvent(const std::string& value, int playerCount, SavedExtras& extras) {
    GameEvent e;
    if (extras.events.size() >= kKeptEvents || !ParseEventFields(Words(value), e) || !EventOfGame(e, playerCount))
        return false;
    extras.events.push_back(e);
    return true;
}

// "SEAT LEVEL" for each seat that plays at another level than Classic.
std::vector<std::string> LevelValues() {
    std::vector<std::string> values;
    for (int p = 1; p <= std::min<int>(playerCount, kMaxPlayers); ++p)
        if (gameState.levels[p] != ComputerLevel::Classic)
            values.push_back(std::to_string(p) + " " + LevelWord(gameState.levels[p]));
    return values;
}

bool ReadLevel(const std::string& value, int playerCount, SavedExtras& extras) {
    const std::vector<std::string> w = Words(value);
    ComputerLevel level{};
    if (w.size() != 2 || w[0].size() != 1 || w[0][0] < '1' || w[0][0] > '0' + playerCount ||
        !LevelFromWord(w[1], level) || level == ComputerLevel::Classic || w[1] != LevelWord(level))
        return false;
    extras.levels[w[0][0] - '0'] = level;
    return true;
}

// The squares of a set as "13,15", "-" for none.
std::string SquaresText(uint64_t set) {
    std::string text;
    for (uint8_t s : ownableSquares)
        if (set & SquareBit(s)) text += (text.empty() ? "" : ",") + std::to_string(s);
    return text.empty() ? "-" : text;
}

bool ReadSquares(const std::string& text, uint64_t& set) {
    set = 0;
    if (text == "-") return true;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        int s = 0;
        const auto [end, ec] = std::from_chars(text.data() + at, text.data() + comma, s);
        if (ec != std::errc() || end != text.data() + comma ||
            std::find(ownableSquares.begin(), ownableSquares.end(), s) == ownableSquares.end() || (set & SquareBit(s)))
            return false;
        set |= SquareBit(s);
        at = comma + 1;
    }
    return set != 0;
}

// "FIRST SECOND GIVES TAKES CASH": the offer's two players, the businesses
// the first was to hand over and to get, the money he was to pay.
std::vector<std::string> RefusedValues() {
    std::vector<std::string> values;
    for (const Deal& d : gameState.refusedDeals) {
        char cash[64];
        std::snprintf(cash, sizeof cash, d.cash == std::floor(d.cash) ? "%.0f" : "%.2f", d.cash);
        values.push_back(std::to_string(d.first) + " " + std::to_string(d.second) + " " + SquaresText(d.fromFirst) +
                         " " + SquaresText(d.fromSecond) + " " + cash);
    }
    return values;
}

bool ReadRefused(const std::string& value, int playerCount, SavedExtras& extras) {
    const std::vector<std::string> w = Words(value);
    if (w.size() != 5 || extras.refusedDeals.size() >= kKeptRefusals) return false;
    Deal d;
    int first = 0, second = 0;
    if (std::from_chars(w[0].data(), w[0].data() + w[0].size(), first).ptr != w[0].data() + w[0].size() ||
        std::from_chars(w[1].data(), w[1].data() + w[1].size(), second).ptr != w[1].data() + w[1].size() ||
        first < 1 || first > playerCount || second < 1 || second > playerCount || first == second)
        return false;
    d.first = static_cast<uint8_t>(first);
    d.second = static_cast<uint8_t>(second);
    if (w[2] == "-" && w[3] == "-") return false;
    if ((w[2] != "-" && !ReadSquares(w[2], d.fromFirst)) || (w[3] != "-" && !ReadSquares(w[3], d.fromSecond)) ||
        (d.fromFirst & d.fromSecond))
        return false;
    const std::string& cash = w[4];
    const std::size_t digits = cash[0] == '-' ? 1 : 0;
    if (cash.size() == digits || cash.find_first_not_of("0123456789.", digits) != std::string::npos ||
        !ParseNumber(cash.substr(digits), d.cash) || !(std::fabs(d.cash) <= kLargestReal))
        return false;
    if (digits) d.cash = -d.cash;
    extras.refusedDeals.push_back(d);
    return true;
}

struct BlockField {
    const char* key;
    int since;  // the block's version that brought it
    // The present game's values, a line each.
    std::vector<std::string> (*write)();
    // One line's value; false when no game could have written it.
    bool (*read)(const std::string& value, int playerCount, SavedExtras& extras);
};

const BlockField kBlockFields[] = {
    {"event", 1, EventValues, ReadEvent},        // the last events, oldest first: the history (F5)
    {"level", 2, LevelValues, ReadLevel},        // the seats that play at another level than Classic
    {"refused", 2, RefusedValues, ReadRefused},  // the offers of computers that humans refused
};

std::string BlockText() {
    std::string lines;
    int version = 1;
    for (const BlockField& field : kBlockFields)
        for (const std::string& value : field.write()) {
            Line(lines, std::string(field.key) + " = " + value);
            version = std::max(version, field.since);
        }
    if (lines.empty()) return "";  // a file as the game's own format has it
    std::string out;
    Line(out, kBlockStart);
    Line(out, "version = " + std::to_string(version));
    out += lines;
    Line(out, kBlockEnd);
    return out;
}

std::string Trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// "key = value", blanks around either allowed.
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return !key.empty();
}

enum class Block { None, Read, Newer, Damaged };

// Whatever follows the game's own lines. Anything but the block's first
// line there is none of ours and is passed over, as the game always did.
Block ReadBlock(LineReader& in, int playerCount, SavedExtras& extras) {
    std::string line, key, value;
    bool tooLong = false;
    if (!in.BlockLine(line, kBlockLineLimit, tooLong) || line != kBlockStart) return Block::None;
    if (!in.BlockLine(line, kBlockLineLimit, tooLong) || tooLong || !KeyValue(line, key, value) || key != "version" ||
        value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
        return Block::Damaged;
    value.erase(0, std::min(value.find_first_not_of('0'), value.size()));
    if (value.empty()) return Block::Damaged;  // version 0
    if (value.size() > 9 || std::stoi(value) > kBlockVersion) return Block::Newer;
    const int version = std::stoi(value);
    while (in.BlockLine(line, kBlockLineLimit, tooLong)) {
        // Whatever may follow the end is not read, as after the game's lines.
        if (line == kBlockEnd) return Block::Read;
        if (tooLong || !KeyValue(line, key, value)) return Block::Damaged;
        const BlockField* field = nullptr;
        for (const BlockField& f : kBlockFields)
            if (key == f.key) field = &f;
        if (!field || field->since > version || !field->read(value, playerCount, extras)) return Block::Damaged;
    }
    return Block::Damaged;  // cut short
}

// Values that read well but that no game in progress can hold.
bool Consistent(const SavedState& s) {
    const int n = s.playerCount;
    if (n < 2 || n > kMaxPlayers) return false;
    if (s.currentPlayer < 1 || s.currentPlayer > n) return false;
    int inGame = 0;
    for (int p = 1; p <= n; ++p) {
        const Player& pl = s.players[p];
        if (pl.icon != 0 && (pl.icon < 11 || pl.icon > 18)) return false;
        if (pl.icon != 0) {
            ++inGame;
            for (int q = 1; q < p; ++q)
                if (s.players[q].icon == pl.icon) return false;
        }
        if (pl.position < 1 || pl.position > kSquareCount) return false;
        // No payment ever takes a player below nothing, and a debt being paid
        // is never saved.
        if (!(pl.cash >= 0)) return false;
        if (pl.courtTurns > 3) return false;
        if (pl.courtTurns > 0 && pl.position != kCourtSquare) return false;
    }
    if (inGame < 2) return false;
    for (std::size_t i = 0; i < ownableSquares.size(); ++i) {
        const Business& b = s.businesses[i];
        if (b.offices > 5) return false;
        if (b.offices > 0 && !InColourGroup(ownableSquares[i])) return false;
        if (b.owner > n) return false;
        if (b.owner != 0 && s.players[b.owner].icon == 0) return false;
    }
    return true;
}

}  // namespace

std::string FormatSavedReal(double value) {
    // The game's real holds no magnitude below about 2.9E-39: such a value is
    // zero, and the two-digit exponent of the form stays enough.
    if (value == 0 || std::fabs(value) < 2.9387358770557188e-39) return " 0.0000000000E+00";
    if (!std::isfinite(value)) return std::isnan(value) ? " NAN" : (value < 0 ? "-INF" : " INF");

    // Enough digits for the exact decimal value of any double, so that the
    // twelfth digit decides the rounding and nothing after it does.
    char buf[800];
    std::snprintf(buf, sizeof buf, "%.760e", std::fabs(value));
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 11);  // digits 2..12
    int exponent = std::atoi(std::strchr(buf, 'e') + 1);

    const bool roundUp = digits[11] >= '5';
    digits.resize(11);
    if (roundUp) {
        int i = 10;
        for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }

    std::string text;
    text += value < 0 ? '-' : ' ';
    text += digits[0];
    text += '.';
    text.append(digits, 1, 10);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    int e = std::abs(exponent);
    if (e < 10) text += '0';
    text += std::to_string(e);
    return text;
}

std::string GameStateText() { return StandardGameStateText() + BlockText(); }

std::string StandardGameStateText() {
    std::string out;
    Line(out, std::to_string(currentPlayer));
    Line(out, std::to_string(playerCount));
    const int n = playerCount < kMaxPlayers ? playerCount : kMaxPlayers;
    for (int p = 1; p <= n; ++p) {
        const Player& pl = players[p];
        Line(out, std::to_string(pl.icon));
        Line(out, std::to_string(pl.position));
        Line(out, FormatSavedReal(pl.cash));
        Line(out, std::to_string(pl.courtTurns));
        Line(out, std::to_string(pl.dismissCards));
        Line(out, pl.name.str());
        Line(out, Bool(pl.isComputer));
        Line(out, Bool(pl.spareFlag));
    }
    for (uint8_t s : ownableSquares) {
        Line(out, std::to_string(squares[s].offices));
        Line(out, std::to_string(squares[s].owner));
        Line(out, Bool(squares[s].bankrupt));
    }
    return out;
}

void SetSavedGameKeeper(SavedGameKeeper keeper) { gKeeper = keeper; }
void SetSavedGameFetcher(SavedGameFetcher fetcher) { gFetcher = fetcher; }

bool WriteGameStateFile(const std::string& path) {
    // A full disk never costs the earlier game.
    const std::string text = GameStateText();
    if (gKeeper && !gKeeper(path, text)) return false;
    return ReplaceFile(path, text);
}

bool WriteGameStateOutput(const std::string& path) {
    // Not blocking: a FIFO that nobody reads refuses the open (ENXIO) instead
    // of holding it for ever.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) return false;
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        // A pipe or a device (standard output) cannot be replaced by a
        // rename: it is written in place, at the reader's pace.
        const int flags = ::fcntl(fd, F_GETFL);
        bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && WriteAll(fd, GameStateText());
        return (::close(fd) == 0) && ok;
    }
    if (fd >= 0) ::close(fd);
    // A link (/dev/stdout to a file) is followed: the file it names is
    // replaced, never the link itself.
    char* resolved = ::realpath(path.c_str(), nullptr);
    const std::string target = resolved ? resolved : path;
    std::free(resolved);
    return WriteGameStateFile(target);
}

LoadOutcome ReadGameStateFile(const std::string& path) {
    if (gFetcher) gFetcher(path);
    InputFile file = OpenRegularFileStream(path);
    if (!file) return LoadOutcome::Missing;

    LineReader in(file.get());
    SavedState s;
    s.currentPlayer = in.Integer();
    s.playerCount = in.Integer();
    if (s.playerCount > kMaxPlayers) return LoadOutcome::Damaged;
    for (int p = 1; p <= s.playerCount; ++p) {
        Player& pl = s.players[p];
        pl.icon = in.Integer();
        pl.position = in.Integer();
        pl.cash = in.Real();
        pl.courtTurns = in.Integer();
        pl.dismissCards = in.Integer();
        pl.name = in.Text(10);
        pl.isComputer = in.Boolean();
        pl.spareFlag = in.Boolean();
    }
    for (Business& b : s.businesses) {
        b.offices = in.Integer();
        b.owner = in.Integer();
        b.bankrupt = in.Boolean();
    }
    if (in.failed() || in.readError() || !Consistent(s)) return LoadOutcome::Damaged;
    SavedExtras extras;
    const Block block = ReadBlock(in, s.playerCount, extras);
    if (in.readError()) return LoadOutcome::Damaged;

    currentPlayer = s.currentPlayer;
    playerCount = s.playerCount;
    for (int p = 1; p <= s.playerCount; ++p) players[p] = s.players[p];
    for (std::size_t i = 0; i < ownableSquares.size(); ++i) {
        Square& sq = squares[ownableSquares[i]];
        sq.offices = s.businesses[i].offices;
        sq.owner = s.businesses[i].owner;
        sq.bankrupt = s.businesses[i].bankrupt;
    }
    // A block that cannot be read costs the game nothing but what it holds.
    if (block != Block::Read) extras = SavedExtras{};
    SetKeptEvents(extras.events);
    gameState.levels = extras.levels;
    gameState.refusedDeals = extras.refusedDeals;
    if (block == Block::Newer) return LoadOutcome::LoadedNewerLeftOut;
    if (block == Block::Damaged) return LoadOutcome::LoadedDamagedLeftOut;
    return LoadOutcome::Loaded;
}
