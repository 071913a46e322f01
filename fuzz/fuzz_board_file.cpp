// The board file "squares.dat": any bytes either load a board or stop with
// error 106, and what loads is what a plain reading of the numbers gives;
// a board no new game can start from (an owner, more than five offices) is
// refused.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/board_file.h"
#include "state/errors.h"
#include "state/game_state.h"
#include "support/fuzz_support.h"

namespace {

constexpr int kNumbers = 44 * 16;

// The numbers as the board file's rules define them, written independently of
// the game's reader: blanks and control codes separate, Ctrl-Z ends the file,
// a number is a sign and digits in -32768..32767, missing ones are 0, and
// nothing after the 704th is looked at. Empty when the file is invalid.
std::optional<std::vector<int>> Reference(const std::string& text) {
    std::vector<int> numbers;
    std::size_t i = 0;
    const std::size_t end = text.find('\x1a');
    const std::size_t n = end == std::string::npos ? text.size() : end;
    while (static_cast<int>(numbers.size()) < kNumbers) {
        while (i < n && static_cast<unsigned char>(text[i]) <= 32) ++i;
        if (i >= n) break;
        std::size_t j = i;
        while (j < n && static_cast<unsigned char>(text[j]) > 32) ++j;
        std::string token = text.substr(i, j - i);
        i = j;
        std::size_t k = 0;
        bool negative = false;
        if (token[0] == '+' || token[0] == '-') negative = token[k++] == '-';
        if (k == token.size()) return std::nullopt;
        long value = 0;
        for (; k < token.size(); ++k) {
            if (token[k] < '0' || token[k] > '9') return std::nullopt;
            value = value * 10 + (token[k] - '0');
            if (value > 32768) return std::nullopt;
        }
        if (negative) value = -value;
        if (value > 32767) return std::nullopt;
        numbers.push_back(static_cast<int>(value));
    }
    numbers.resize(kNumbers, 0);
    // A new game starts with every business at the bank, none with more than
    // five offices and every token on the screen; a board that says otherwise
    // is damaged.
    for (int sq = 0; sq < 44; ++sq) {
        if ((numbers[sq * 16 + 4] & 0xFF) > 5 || (numbers[sq * 16 + 15] & 0xFF) != 0) return std::nullopt;
        const int x = numbers[sq * 16 + 13], y = numbers[sq * 16 + 14];
        if (x < 0 || x > 594 || y < 0 || y > 328) return std::nullopt;
    }
    return numbers;
}

std::vector<int> Loaded() {
    std::vector<int> out;
    for (int s = 1; s <= kSquareCount; ++s) {
        const Square& q = squares[s];
        for (int v : {int(q.picture), int(q.price), int(q.liquidationValue), int(q.recoveryCost),
                      int(q.offices), int(q.group), int(q.officeCost)})
            out.push_back(v);
        for (int r = 0; r <= 5; ++r) out.push_back(q.rent[r]);
        for (int v : {int(q.tokenX), int(q.tokenY), int(q.owner)}) out.push_back(v);
    }
    return out;
}

// Byte fields keep the low 8 bits.
int Stored(int position, int value) {
    switch (position % 16) {
        case 0: case 4: case 5: case 15: return value & 0xFF;
        default: return value;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::WriteTempFile("squares.dat", text);
    ResetGameState();
    // A square the file does not reach must come out 0, not keep old values.
    for (Square& s : squares) s.price = s.tokenX = 12345, s.bankrupt = true;

    const auto expected = Reference(text);
    try {
        ReadBoardFileFrom(path);
    } catch (const RunTimeError& e) {
        FUZZ_CHECK(e.code == kErrInvalidNumber, "error " + std::to_string(e.code) + " " + e.detail);
        FUZZ_CHECK(!expected, "rejected a valid file: " + e.detail);
        return 0;
    }
    FUZZ_CHECK(expected.has_value(), "accepted a file with a bad number");
    const std::vector<int> got = Loaded();
    for (int i = 0; i < kNumbers; ++i)
        FUZZ_CHECK(got[i] == Stored(i, (*expected)[i]),
                   "square " + std::to_string(i / 16 + 1) + " number " + std::to_string(i % 16 + 1) + ": " +
                       std::to_string(got[i]) + " instead of " + std::to_string(Stored(i, (*expected)[i])));
    for (const Square& s : squares) FUZZ_CHECK(!s.bankrupt, "a square left bankrupt");
    return 0;
}
