// A test fixture for logic and screen tests: a fresh game state, the graphics
// layer open on the headless backend, keys queued from a script, and the
// transcript collected line by line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runner_instruments.h"
#include "platform/headless/headless_platform.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Queues keys in the key-script syntax ("ENTER DOWN \"bob\" sleep:500 ESC").
    void Keys(const std::string& script);
    // Forces the next throws / card draws.
    void ForceDice(const std::vector<std::pair<int, int>>& throws);
    void ForceCards(const std::vector<int>& cards);
    // One seat per entry, true for a computer player, each with the given cash
    // on square 1; player 1 is on turn.
    void Seat(const std::vector<bool>& computer, double cash = 25000);
    // Loads data/squares.dat into the squares (through the board file reader).
    void LoadBoard();
    // Runs in a copy of the built run directory (data and pictures), so that
    // files the game writes land in a temporary directory; loads the pictures,
    // draws the board on both pages and places the sprites as the start-up does.
    void UseGameDirectory();
    // The transcript lines whose first field is kind ("menu", "message", ...).
    std::vector<std::string> Lines(const std::string& kind) const;
    bool Has(const std::string& line) const;

    HeadlessPlatform& platform() { return *platform_; }
    RunnerInstruments& instruments() { return *instruments_; }
    // Takes one line the game wrote into both records below.
    void KeepLine(const std::string& line);
    void ClearTranscript() {
        transcript.clear();
        written.clear();
    }
    // What the screen showed: the lines with each dialog's decider (the "@N"
    // after its kind) taken out, which the tests of the decider read in
    // `written`, the lines as the runner writes them.
    std::vector<std::string> transcript;
    std::vector<std::string> written;
    std::string workDir;   // set by UseGameDirectory

private:
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<RunnerInstruments> instruments_;
    std::string oldDir_;
};

// Joins fields with tabs, as transcript lines are written.
std::string Tabs(const std::vector<std::string>& fields);
// The line without its decider field, if it has one.
std::string WithoutDecider(const std::string& line);
