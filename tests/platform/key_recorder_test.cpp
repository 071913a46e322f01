// Recording real play: the key script a recording writes, and the game it
// records played again by the runner, call for call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/key_recorder.h"
#include "state/temp_dir.h"

namespace {

// A recording in memory; it takes back what was added unless told not to (a pipe).
struct Text : RecordingOutput {
    std::string text;
    bool canTakeBack = true;
    void add(const std::string& more) override { text += more; }
    bool takeBack(std::size_t count) override {
        if (!canTakeBack || count > text.size()) return false;
        text.resize(text.size() - count);
        return true;
    }
};

KeyEvent Code(int code) { return KeyEvent{static_cast<uint8_t>(code), 0, false}; }
KeyEvent Ext(int scan) { return KeyEvent{0, static_cast<uint8_t>(scan), true}; }
KeyEvent Point(KeyEvent::Pointer kind, int x, int y, int wheel = 0) {
    KeyEvent k;
    k.pointer = kind;
    k.x = static_cast<int16_t>(x);
    k.y = static_cast<int16_t>(y);
    k.wheel = static_cast<int16_t>(wheel);
    return k;
}
KeyEvent Close() {
    KeyEvent k;
    k.close = true;
    return k;
}

struct Timed {
    KeyEvent key;
    long sleepMs = -1;
};

std::vector<Timed> Typed(const std::string& s) {
    std::vector<Timed> keys;
    for (char c : s) keys.push_back({Code(static_cast<unsigned char>(c))});
    return keys;
}

std::vector<Timed> operator+(std::vector<Timed> a, const std::vector<Timed>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Written(const std::vector<Timed>& keys, bool canTakeBack = true) {
    Text out;
    out.canTakeBack = canTakeBack;
    KeyScriptWriter writer(out);
    for (const Timed& k : keys) writer.key(k.key, k.sleepMs);
    return out.text;
}

TEST(KeyScriptWriter, WritesEachKeyAsTheTokenTheRunnerReads) {
    struct Case {
        std::vector<Timed> keys;
        const char* script;
    } cases[] = {
        {{{Code(13)}, {Code(27)}, {Code(9)}, {Code(8)}, {Code(32)}}, "ENTER ESC TAB BS SPACE"},
        {{{Ext(72)}, {Ext(80)}, {Ext(59)}, {Ext(63)}, {Ext(68)}, {Ext(133)}}, "UP DOWN F1 F5 F10 ext:133"},
        {{{Code(0)}, {Code(1)}, {Code(127)}, {Code(200)}}, "code:0 code:1 code:127 code:200"},
        {{{Point(KeyEvent::Pointer::Click, 0, 349)}, {Point(KeyEvent::Pointer::RightClick, 639, 0)}},
         "click:0,349 rclick:639,0"},
        {{{Point(KeyEvent::Pointer::Wheel, 5, 5, -3)}, {Point(KeyEvent::Pointer::Swipe, 1, 2, 1)},
          {Point(KeyEvent::Pointer::Swipe, 1, 2, -1)}, {Close()}},
         "wheel:-3 swipe:1 swipe:-1 CLOSE"},
        // Typed characters in a row are one text; quotes and backslashes
        // escaped; a blank goes on a text begun, alone it is SPACE.
        {Typed("ANN") + Typed("\r"), "\"ANN\" ENTER"},
        {Typed("say \"hi\" \\o/"), "\"say \\\"hi\\\" \\\\o/\""},
        {Typed(" A B "), "SPACE \"A B \""},
        {Typed("#1"), "\"#1\""},
        // A sleep starts a line and holds back the key after it alone.
        {{{Code(13)}, {Code(13), 1500}, {Code(27)}}, "ENTER\nsleep:1500 ENTER ESC"},
        {Typed("ab") + std::vector<Timed>{{Code('c'), 40}} + Typed("d"), "\"ab\"\nsleep:40 \"cd\""},
        {{{Ext(59), 0}}, "sleep:0 F1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(c.keys), c.script);
}

TEST(KeyScriptWriter, LinesStayShortAndCommentsHaveTheirOwn) {
    Text out;
    KeyScriptWriter writer(out);
    writer.comment("seed 7");
    for (int i = 0; i < 30; ++i) writer.key(Ext(80), -1);
    writer.comment("then");
    writer.key(Code(13), -1);
    std::istringstream lines(out.text);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 5u) << out.text;
    EXPECT_EQ(got[0], "# seed 7");
    EXPECT_EQ(got[1].size(), 74u) << "as many DOWN as fit in 78 columns";
    EXPECT_EQ(got[2], got[1]);
    EXPECT_EQ(got[3], "# then");
    EXPECT_EQ(got[4], "ENTER");
}

// What is written is what is read: the runner's parser gives back every key
// and every sleep, with a text merged or, on an output that cannot take back
// its closing quote, a character a token.
TEST(KeyScriptWriter, TheRunnerReadsBackWhatWasWritten) {
    const std::vector<Timed> keys =
        Typed("Al \"B\" \\") +
        std::vector<Timed>{{Code(13), 0},
                           {Ext(72), 250},
                           {Code(200)},
                           {Point(KeyEvent::Pointer::Click, 320, 175), 5},
                           {Point(KeyEvent::Pointer::RightClick, 1, 2)},
                           {Point(KeyEvent::Pointer::Wheel, 0, 0, 100)},
                           {Point(KeyEvent::Pointer::Swipe, 0, 0, -1)},
                           {Close(), 31'000}} +
        Typed("zz");
    for (bool canTakeBack : {true, false}) {
        const std::string script = Written(keys, canTakeBack);
        const std::vector<ScriptKey> read = ParseKeyScript(script);
        ASSERT_EQ(read.size(), keys.size()) << script;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const KeyEvent& a = keys[i].key;
            const KeyEvent& b = read[i].key;
            EXPECT_EQ(read[i].sleepMs, keys[i].sleepMs) << i << ": " << script;
            EXPECT_TRUE(a.first == b.first && a.second == b.second && a.extended == b.extended && a.close == b.close &&
                        a.pointer == b.pointer && a.wheel == b.wheel)
                << i << ": " << script;
            if (a.pointer == KeyEvent::Pointer::Click || a.pointer == KeyEvent::Pointer::RightClick) {
                EXPECT_TRUE(a.x == b.x && a.y == b.y) << i;
            }
        }
        if (!canTakeBack) {
            EXPECT_NE(script.find("\"A\" \"l\""), std::string::npos) << script;
        }
    }
}

// A file is written over where a text grows; a pipe gets a character a
// token; either holds the whole script after every key.
TEST(RecordingFile, HoldsAPlayableScriptAfterEveryKey) {
    TempDir dir;
    const std::string path = dir.path() + "/game.keys";
    {
        RecordingFile file(path);
        ASSERT_TRUE(file.isOpen());
        KeyScriptWriter writer(file);
        writer.comment("top");
        for (const Timed& k : Typed("Bo")) writer.key(k.key, k.sleepMs);
        std::ifstream now(path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(now), {}), "# top\n\"Bo\"") << "flushed as it goes";
        writer.key(Code('b'), -1);
        writer.key(Code(13), 20);
    }
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "# top\n\"Bob\"\nsleep:20 ENTER");

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    {
        RecordingFile pipeEnd("/dev/fd/" + std::to_string(fds[1]));
        ASSERT_TRUE(pipeEnd.isOpen());
        KeyScriptWriter writer(pipeEnd);
        for (const Timed& k : Typed("Bo")) writer.key(k.key, k.sleepMs);
    }
    close(fds[1]);
    char got[64] = {};
    const ssize_t n = read(fds[0], got, sizeof got - 1);
    close(fds[0]);
    EXPECT_EQ(std::string(got, n > 0 ? n : 0), "\"B\" \"o\"");

    RecordingFile nowhere(dir.path() + "/no/such/folder/x.keys");
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_FALSE(nowhere.why().empty());
}

// --- The game recorded, and played again by the runner ---------------------------

// The machine under a recording: a real clock the test moves (drawing takes
// time), and the player's keys, each arriving at a moment of it.
class Machine : public Platform {
public:
    struct Arrival {
        int64_t at;
        KeyEvent key;
    };
    std::deque<Arrival> arrivals;
    int64_t clock = 0;
    uint64_t seeds = 1000;

    bool openGraphics() override { return true; }
    void closeGraphics() override {}
    void present(const uint8_t*) override {}
    bool pollKey(KeyEvent& out) override {
        if (arrivals.empty() || arrivals.front().at > clock) return false;
        return take(out);
    }
    bool waitKey(int64_t deadlineMs, KeyEvent& out) override {
        if (!arrivals.empty() && (deadlineMs < 0 || arrivals.front().at <= std::max(clock, deadlineMs))) {
            clock = std::max(clock, arrivals.front().at);
            return take(out);
        }
        if (deadlineMs < 0) throw ProgramExit{kExitKeysExhausted};
        clock = std::max(clock, deadlineMs);
        return false;
    }
    int64_t nowMs() override { return clock; }
    TimeOfDay timeOfDay() override { return {3, 4, 5, 67}; }  // not the game's: the recording keeps its own
    void sound(int) override {}
    void noSound() override {}
    uint64_t randomSeed() override { return seeds++; }  // as the window's clock: another at every call
    bool consoleInWindow() override { return true; }
    void consoleLine(const std::string&) override {}
    std::string consoleReadLine() override { return "typed"; }

private:
    bool take(KeyEvent& out) {
        out = arrivals.front().key;
        arrivals.pop_front();
        return true;
    }
};

// What the game does, step by step, as the screen's keyboard does it.
enum class Op {
    Poll,    // a key test (KeyPressed): takes a key if there is one
    Empty,   // a dialog opening: key tests until none is left
    Read,    // a blocking wait
    Delay,   // a delay of ms: every key that comes meanwhile is taken
    Pause,   // a computer's pause (WaitKeyUntil): ends at the first key; its length
             // from the time of day's hundredths, as the game's is
    Wait,    // a wait until a key or a deadline of ms
    Draw,    // drawing, which takes ms of real time and none of the runner's
};

struct Step {
    Op op;
    int ms = 0;
};

// Runs the steps on a backend; the trace is every answer the game got: keys
// (their tokens), the clock and the time of day after each call.
std::string Play(Platform& p, const std::vector<Step>& steps, Machine* machine) {
    std::string trace;
    auto note = [&](const std::string& what) {
        const TimeOfDay t = p.timeOfDay();
        trace += what + "@" + std::to_string(p.nowMs()) + "/" + std::to_string(t.second) + "." +
                 std::to_string(t.hundredths) + " ";
    };
    auto wait = [&](int64_t deadline) {
        KeyEvent k;
        const bool got = p.waitKey(deadline, k);
        note(got ? KeyToken(k) : "-");
        return got;
    };
    for (const Step& s : steps) {
        switch (s.op) {
            case Op::Poll:
            case Op::Empty:
                for (;;) {
                    KeyEvent k;
                    const bool got = p.pollKey(k);
                    note(got ? "poll " + KeyToken(k) : "poll -");
                    if (!got || s.op == Op::Poll) break;
                }
                break;
            case Op::Read: wait(-1); break;
            case Op::Delay: {
                const int64_t deadline = p.nowMs() + s.ms;
                while (wait(deadline)) {
                }
                break;
            }
            case Op::Pause: wait(p.nowMs() + 6000 - 10 * p.timeOfDay().hundredths); break;
            case Op::Wait: wait(p.nowMs() + s.ms); break;
            case Op::Draw:
                if (machine) machine->clock += s.ms;
                break;
        }
    }
    return trace;
}

struct Scenario {
    const char* what;
    std::vector<Machine::Arrival> arrivals;
    std::vector<Step> steps;
    const char* script;  // the keys as written, the header left out
};

// The keys arrive at every kind of moment: at a blocking wait, during a
// computer's pause and a delay, while the game draws between two waits,
// before a dialog empties the keyboard; the runner, given the script and the
// seed, hands the game every key at the same call and the same clock.
TEST(RecordingPlatform, TheRunnerPlaysTheRecordedGameCallForCall) {
    const Scenario scenarios[] = {
        {"keys at blocking waits: no sleep, the clock stands still",
         {{100, Code('A')}, {200, Code('b')}, {5000, Code(13)}},
         {{Op::Read}, {Op::Draw, 30}, {Op::Read}, {Op::Delay, 700}, {Op::Read}, {Op::Pause}},
         "\"Ab\" ENTER"},
        {"a key that ends a computer's pause, after the time the pause has run (drawing not counted)",
         {{1500, Code(13)}, {5000, Ext(59)}},
         {{Op::Draw, 10}, {Op::Pause}, {Op::Draw, 400}, {Op::Pause}},
         "sleep:1490 ENTER\nsleep:3100 F1"},
        {"keys during a delay: each taken when it comes, the delay runs its length",
         {{100, Code(13)}, {150, Code(27)}, {900, Ext(80)}},
         {{Op::Delay, 500}, {Op::Poll}, {Op::Poll}, {Op::Read}},
         "sleep:100 ENTER\nsleep:50 ESC DOWN"},
        {"a key while the game draws after a pause ran out: the key test that follows cannot "
         "have it, the next wait has it a millisecond on",
         {{6100, Code(13)}},
         {{Op::Pause}, {Op::Draw, 200}, {Op::Poll}, {Op::Poll}, {Op::Wait, 3000}},
         "sleep:6001 ENTER"},
        {"keys typed ahead of a dialog just after a key: its emptying takes them",
         {{0, Code(13)}, {10, Code('x')}, {12, Code('y')}, {800, Code(27)}},
         {{Op::Read}, {Op::Draw, 50}, {Op::Empty}, {Op::Read}},
         "ENTER\nsleep:0 \"x\"\nsleep:0 \"y\" ESC"},
        {"a key that cannot be due at a wait already over goes to the next",
         {{0, Code(13)}, {300, Code(27)}},
         {{Op::Read}, {Op::Poll}, {Op::Draw, 500}, {Op::Wait, 0}, {Op::Poll}, {Op::Read}},
         "ENTER ESC"},
        {"clicks, the wheel and the close button, at a pause and at a blocking wait",
         {{10, Point(KeyEvent::Pointer::Click, 3, 4)},
          {20, Point(KeyEvent::Pointer::Wheel, 0, 0, 2)},
          {4000, Close()}},
         {{Op::Read}, {Op::Pause}, {Op::Draw, 3000}, {Op::Read}},
         "click:3,4\nsleep:10 wheel:2 CLOSE"},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        Machine machine;
        machine.arrivals.assign(s.arrivals.begin(), s.arrivals.end());
        Text out;
        RecordingPlatform recorder(machine, out);
        const uint64_t seed = recorder.randomSeed();
        EXPECT_EQ(recorder.randomSeed(), seed) << "the seed is taken once";
        std::string recorded;
        try {
            recorded = Play(recorder, s.steps, &machine);
        } catch (const ProgramExit&) {
            ADD_FAILURE() << "the game waited for a key the player never gave";
        }
        EXPECT_EQ(out.text, s.script);

        std::string replayed;
        HeadlessOptions options;
        options.seed = seed;
        options.keys = out.text;
        HeadlessPlatform runner(options);
        EXPECT_EQ(runner.randomSeed(), seed);
        try {
            replayed = Play(runner, s.steps, nullptr);
        } catch (const ProgramExit&) {
            ADD_FAILURE() << "the runner ran out of keys";
        }
        EXPECT_EQ(replayed, recorded);
        EXPECT_EQ(runner.keysLeft(), 0u);
    }
}

// The terminal's line (no window at all) is its characters and Enter.
TEST(RecordingPlatform, ALineReadOnTheTerminalIsTypedTextAndEnter) {
    Machine machine;
    Text out;
    RecordingPlatform recorder(machine, out);
    EXPECT_EQ(recorder.consoleReadLine(), "typed");
    EXPECT_EQ(out.text, "\"typed\" ENTER");
}

}  // namespace
