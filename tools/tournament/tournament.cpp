// The computer levels' tournament: whole headless games on fresh seeds, in
// this process and its forks (one game at a time in each, as the game keeps
// one state), the levels rotated over the seats so that none keeps the first
// one; then the exploit search against each consent. Prints the tables the
// README shows.
//
//   valmorada_tournament [--games N] [--jobs N] [--seed FIRST] [--searches N] [--match I] GAME_FILES
//
// --match I plays only the I-th match of the table (from 0).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/runner_instruments.h"
#include "exploit_search.h"
#include "game/game.h"
#include "screen/backend.h"
#include "state/game_events.h"
#include "state/game_state.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxTurns = 2000;

struct Match {
    const char* name;
    std::vector<ComputerLevel> slots;  // the levels, rotated over the seats; the first is measured
};

// The result of one game. PlayMatch sends it through a pipe as four ints and a double and rebuilds
// it by field order, so a field added or moved here must be changed in the write and the read
// there too.
struct Outcome {
    int code = 0;
    int turns = 0;
    int winnerSlot = -1;  // -1: no winner
    double seconds = 0;
};

// Seat s plays slot (s - 1 + rotation) mod n.
int SlotOf(int seat, int rotation, int n) { return (seat - 1 + rotation) % n; }

// Plays one whole game in this process by handing the headless runner a command line, and learns
// turns and winner from the game's events rather than from its output.
Outcome Play(const fs::path& dir, const Match& m, unsigned long seed, int rotation) {
    const int n = static_cast<int>(m.slots.size());
    std::vector<std::string> args = {"valmorada-headless", "--dir", dir.string(), "--seed", std::to_string(seed),
                                     "--keys", (dir / ("keys" + std::to_string(n))).string(),
                                     "--max-turns", std::to_string(kMaxTurns), "--speed", "fastest"};
    for (int seat = 1; seat <= n; ++seat) {
        args.push_back("--level");
        // With four slots and rotation 1, seat 1 plays slot 1 and seat 4 plays slot 0.
        args.push_back(std::to_string(seat) + "=" + LevelWord(m.slots[SlotOf(seat, rotation, n)]));
    }
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not grow or change from here
    // until the run is over.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Outcome o;
    int winner = 0;
    // Set up before the run so that the first turns count too. The lambda writes to o and winner
    // by reference, so both are declared before the listener and outlive it.
    const ListenToEvents listen([&](const GameEvent& e) {
        if (e.kind == EventKind::Turn) ++o.turns;
        if (e.kind == EventKind::Won) winner = e.player;
    });
    const fs::path before = fs::current_path();
    const auto start = std::chrono::steady_clock::now();
    // A worker plays many games in one process, so the state left by the last one has to go before
    // the next starts. The clock is already running, so the reset counts in the time.
    ResetProgram();
    o.code = RunHeadless(static_cast<int>(args.size() - 0), argv.data());
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SetPlatform(nullptr);
    fs::current_path(before);
    // The event names a seat, but the table counts slots. Without a Won event winner stays 0 and
    // the slot stays -1.
    if (winner >= 1 && winner <= n) o.winnerSlot = SlotOf(winner, rotation, n);
    return o;
}

// Games first..first+games-1 of a match over `jobs` forks, each playing every
// jobs-th game in a run directory of its own.
std::vector<Outcome> PlayMatch(const fs::path& files, const Match& m, unsigned long first, int games, int jobs) {
    // Indexed by game number, so the order of the results does not depend on which worker finishes
    // first.
    std::vector<Outcome> all(games);
    std::vector<std::pair<pid_t, int>> children;  // pid, read end
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) std::exit(2);
        const pid_t pid = fork();
        // The child leaves only through _exit: a normal exit would also flush its copy of the
        // parent's unwritten stdout and print table lines twice.
        if (pid == 0) {
            close(fds[0]);
            char pattern[] = "/tmp/valmorada-tournament-XXXXXX";
            if (!mkdtemp(pattern)) _exit(2);
            const fs::path dir = pattern;
            // Each worker has its own copy of the game files, so runs side by side do not share a
            // directory.
            fs::copy(files, dir, fs::copy_options::recursive);
            // Play picks the key file by the number of slots, so a match needs from 2 to 6 of
            // them. For n = 2 the line is "ENTER ENTER DOWN ENTER DOWN ENTER ESC"; for n = 6 the
            // ESC is left out.
            for (int n = 2; n <= 6; ++n) {
                std::ofstream keys(dir / ("keys" + std::to_string(n)));
                keys << "ENTER ENTER";
                for (int k = 0; k < n; ++k) keys << " DOWN ENTER";
                if (n < 6) keys << " ESC";
                keys << "\n";
            }
            // The runs say nothing: a game over is no news.
            std::freopen("/dev/null", "w", stderr);
            // With 3 jobs, worker 1 plays games 1, 4, 7 and so on; together the workers cover each
            // game once.
            for (int g = j; g < games; g += jobs) {
                // Seed and rotation come from the game number alone, so the number of jobs does
                // not change which games are played. With first = 1 and four slots, game 5 has
                // seed 6 and rotation 1.
                const Outcome o = Play(dir, m, first + g, g % static_cast<int>(m.slots.size()));
                const int record[4] = {g, o.code, o.turns, o.winnerSlot};
                const double seconds = o.seconds;
                if (write(fds[1], record, sizeof record) != sizeof record ||
                    write(fds[1], &seconds, sizeof seconds) != sizeof seconds)
                    _exit(2);
            }
            std::error_code ignored;
            fs::remove_all(dir, ignored);
            _exit(0);
        }
        // The parent must drop its write end, or its read below would never see the end of the
        // pipe. Doing so before the next fork also keeps later children from inheriting it.
        close(fds[1]);
        children.emplace_back(pid, fds[0]);
    }
    // Each pipe is read to its end before the wait: a child blocked on a full pipe would never
    // exit. Children later in the list may block meanwhile, and go on once their turn comes.
    for (auto [pid, fd] : children) {
        int record[4];
        double seconds;
        while (read(fd, record, sizeof record) == sizeof record && read(fd, &seconds, sizeof seconds) == sizeof seconds)
            all[record[0]] = {record[1], record[2], record[3], seconds};
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        // One failed worker ends the whole program, so no row is printed from part of a match's
        // games.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "a worker of %s failed\n", m.name);
            std::exit(2);
        }
    }
    return all;
}

// The 95 % interval of a share (Wilson's).
void Interval(int wins, int n, double& low, double& high) {
    // For 50 wins in 100 games this gives about 0.404 to 0.596. With no wins the low end comes to
    // 0, not below it.
    const double z = 1.96, p = n ? static_cast<double>(wins) / n : 0;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / (1 + z * z / n);
    low = centre - half;
    high = centre + half;
}

// Takes its own copy to sort, and returns a value that occurs, without interpolating: of 10
// values, q = 0.5 gives the sixth smallest. The cap on the index matters when q is 1.
int Percentile(std::vector<int> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

std::string LevelsText(const Match& m) {
    std::string text;
    for (std::size_t i = 0; i < m.slots.size(); ++i) text += std::string(i ? ", " : "") + LevelWord(m.slots[i]);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int only = -1;
    // sysconf gives -1 when it cannot tell the number of processors; max turns that into one job.
    int games = 2000, jobs = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN))), searches = 2000;
    unsigned long first = 1;
    std::string files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--games" && i + 1 < argc) games = std::atoi(argv[++i]);
        else if (a == "--jobs" && i + 1 < argc) jobs = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) first = std::strtoul(argv[++i], nullptr, 10);
        else if (a == "--searches" && i + 1 < argc) searches = std::atoi(argv[++i]);
        else if (a == "--match" && i + 1 < argc) only = std::atoi(argv[++i]);
        else files = a;
    }
    if (files.empty() || games < 1 || jobs < 1) {
        std::fprintf(stderr, "usage: valmorada_tournament [--games N] [--jobs N] [--seed FIRST] [--searches N] [--match I] GAME_FILES\n");
        return 2;
    }
    // More workers than games would each copy the game files and then play nothing.
    jobs = std::min(jobs, games);
    using L = ComputerLevel;
    // --match counts in this order, so a match put in the middle renumbers those after it. Slot 0
    // is the one whose wins are counted.
    const Match matches[] = {
        {"Strong against three Classic", {L::Strong, L::Classic, L::Classic, L::Classic}},
        {"Easy against three Classic", {L::Easy, L::Classic, L::Classic, L::Classic}},
        {"Strong against three Strong", {L::Strong, L::Strong, L::Strong, L::Strong}},
        {"Classic alone", {L::Classic, L::Classic, L::Classic, L::Classic}},
        {"Easy alone", {L::Easy, L::Easy, L::Easy, L::Easy}},
        {"Strong against Classic", {L::Strong, L::Classic}},
        {"Strong against Strong", {L::Strong, L::Strong}},
        {"Strong against five Classic", {L::Strong, L::Classic, L::Classic, L::Classic, L::Classic, L::Classic}},
        {"Classic alone, six", {L::Classic, L::Classic, L::Classic, L::Classic, L::Classic, L::Classic}},
    };
    std::printf("| match (levels rotated over the seats) | games | win share of the first level (95 %% interval) | median turns | p90 turns | ended within %d turns | ms a game |\n",
                kMaxTurns);
    std::printf("|---|---|---|---|---|---|---|\n");
    bool failed = false;
    std::string unfinished;
    for (const Match& m : matches) {
        // The index comes from the address, so m has to stay a reference into the array.
        if (only >= 0 && &m - matches != only) continue;
        const std::vector<Outcome> outcomes = PlayMatch(files, m, first, games, jobs);
        int wins = 0, ended = 0;
        double seconds = 0;
        std::vector<int> turns;
        std::string seeds;
        for (std::size_t g = 0; g < outcomes.size(); ++g) {
            const Outcome& o = outcomes[g];
            if (o.code == kExitTurnLimit) seeds += " " + std::to_string(first + g);
            // Reaching the turn limit is listed below the table but is not a failure; any other
            // nonzero code makes the program return 1.
            if (o.code != 0 && o.code != kExitTurnLimit) failed = true;
            wins += o.winnerSlot == 0;
            ended += o.code == 0;
            turns.push_back(o.turns);
            seconds += o.seconds;
        }
        if (!seeds.empty()) unfinished += std::string("\n") + m.name + ", seeds" + seeds;
        double low, high;
        // The share is of all games played, so a game without a winner counts against the first
        // level.
        Interval(wins, games, low, high);
        std::printf("| %s (%zu players: %s) | %d | %.1f %% (%.1f–%.1f) | %d | %d | %.1f %% | %.1f |\n", m.name, m.slots.size(), LevelsText(m).c_str(),
                    games, 100.0 * wins / games, 100 * low, 100 * high, Percentile(turns, 0.5),
                    Percentile(turns, 0.9), 100.0 * ended / games, 1000 * seconds / games);
        // Shows each row as soon as its match is done, and leaves nothing of it buffered when the
        // next match forks.
        std::fflush(stdout);
    }

    if (!unfinished.empty()) std::printf("\nNot ended within %d turns:%s\n", kMaxTurns, unfinished.c_str());
    if (searches > 0) {
        std::printf("\n| exploit search against | sequences of deals | left it holding what it had with less money | most money taken off it so |\n");
        std::printf("|---|---|---|---|\n");
    }
    for (const L level : {L::Strong, L::Classic, L::Easy}) {
        if (searches == 0) break;
        const ExploitReport r = SearchExploits(files + "/squares.dat", level, searches, first);
        std::printf("| %s | %ld | %ld | $%.0f |\n", LevelWord(level), r.sequences, r.exploits, r.mostTaken);
        // A single exploit found is enough for exit status 1, even when all the games ran well.
        if (r.exploits != 0) failed = true;
    }
    return failed ? 1 : 0;
}
