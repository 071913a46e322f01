// The board definition "squares.dat": 704 whole numbers, 16 to a square, read
// number by number as the game always has (line breaks mean nothing).
#include "state/board_file.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "state/errors.h"
#include "state/game_state.h"
#include "state/open_file.h"

namespace {

constexpr int kNumbersPerSquare = 16;
constexpr int kCtrlZ = 26;

class NumberReader {
public:
    NumberReader(std::FILE* f, std::string name) : f_(f), name_(std::move(name)) {}

    // The next number; 0 once the file has ended (Ctrl-Z or its physical end).
    int16_t Next(int square, int position) {
        if (ended_) return 0;
        int c = Get();
        while (c != EOF && c != kCtrlZ && c <= 32) c = Get();
        if (c == EOF || c == kCtrlZ) {
            ended_ = true;
            return 0;
        }
        std::string shown;
        bool negative = false, digits = false, valid = true;
        long value = 0;
        bool first = true;
        // The number runs to the next control character or blank; Ctrl-Z is
        // one of them, so it ends the number as well as the file.
        for (; c != EOF && c > 32; c = Get(), first = false) {
            if (shown.size() < 24) shown += (c >= 127) ? '?' : static_cast<char>(c);
            if (first && (c == '+' || c == '-')) {
                negative = (c == '-');
            } else if (c >= '0' && c <= '9') {
                digits = true;
                if (value <= 32768) value = value * 10 + (c - '0');
            } else {
                valid = false;
            }
        }
        if (c == kCtrlZ) ended_ = true;
        if (c == EOF) ended_ = true;
        if (negative) value = -value;
        if (!valid || !digits || value < -32768 || value > 32767)
            throw RunTimeError{kErrInvalidNumber, name_,
                               "square " + std::to_string(square) + ", number " + std::to_string(position) +
                                   ": \"" + shown + "\""};
        return static_cast<int16_t>(value);
    }

private:
    int Get() {
        int c = std::getc(f_);
        if (c == EOF && std::ferror(f_)) throw RunTimeError{kErrFileNotFound, name_, "cannot be read"};
        return c;
    }

    std::FILE* f_;
    std::string name_;
    bool ended_ = false;
};

void ReadFrom(const std::string& path, const std::string& name) {
    InputFile file = OpenRegularFileStream(path);
    if (!file) throw RunTimeError{kErrFileNotFound, name, ""};

    NumberReader in(file.get(), name);
    for (int s = 1; s <= kSquareCount; ++s) {
        Square& sq = squares[s];
        auto next = [&](int position) { return in.Next(s, position); };
        sq.picture = static_cast<uint8_t>(next(1));
        sq.price = next(2);
        sq.liquidationValue = next(3);
        sq.recoveryCost = next(4);
        sq.offices = static_cast<uint8_t>(next(5));
        sq.group = static_cast<uint8_t>(next(6));
        sq.officeCost = next(7);
        for (int r = 0; r <= 5; ++r) sq.rent[r] = next(8 + r);
        sq.tokenX = next(14);
        sq.tokenY = next(15);
        sq.owner = static_cast<uint8_t>(next(kNumbersPerSquare));
        sq.bankrupt = false;
    }
    // Every business starts with the bank and at most five offices, and every
    // token stands on the screen; a board that says otherwise would hand rent
    // to a player who is not there, read past a rent table or leave a token's
    // trail on the board, so it is as damaged as one with a bad number.
    for (int s = 1; s <= kSquareCount; ++s) {
        if (squares[s].offices > 5)
            throw RunTimeError{kErrInvalidNumber, name,
                               "square " + std::to_string(s) + ": more than 5 offices"};
        // A token drawn there must fit the screen whole, or it could not be
        // taken off again (a block crossing the right edge is not drawn).
        if (squares[s].tokenX < 0 || squares[s].tokenX > 594 || squares[s].tokenY < 0 ||
            squares[s].tokenY > 328)
            throw RunTimeError{kErrInvalidNumber, name,
                               "square " + std::to_string(s) + ": token position off the screen"};
        if (squares[s].owner != 0)
            throw RunTimeError{kErrInvalidNumber, name,
                               "square " + std::to_string(s) + ": owned by player " +
                                   std::to_string(squares[s].owner) + " before the game"};
    }
}

}  // namespace

void ReadBoardFile() { ReadFrom("squares.dat", "squares.dat"); }

void ReadBoardFileFrom(const std::string& path) { ReadFrom(path, path); }
