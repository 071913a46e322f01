// The player's choices kept from one run to the next, in a small text file of
// the game directory: one "key = value" a line, "#" starts a comment. Each
// part of the game reads and sets its own keys; every other line is written
// back exactly as it was, so an older or newer game, or the player's own
// notes, keep theirs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* kSettingsFile = "VALMORADA.CFG";

class Settings {
public:
    // A missing, unreadable or damaged file gives what could be read of it:
    // the choices are never worth stopping the game for. One that exists but
    // could not be read whole (not readable, no regular file, longer than a
    // settings file can be) is never replaced by write().
    static Settings Read(const std::string& path);
    static Settings Parse(std::string_view text);

    // The value of a key (keys ignore case); the last line of a key counts.
    std::optional<std::string> get(std::string_view key) const;
    // A whole number from min to max; nothing for one out of range or not a number.
    std::optional<int> getInt(std::string_view key, int min, int max) const;
    // yes/no, true/false, on/off or 1/0.
    std::optional<bool> getBool(std::string_view key) const;

    void set(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    void setBool(std::string_view key, bool value);

    std::string text() const;
    // Replaces the file only with a complete new one, and never one that
    // could not be read whole or is write-protected. False when it was not
    // written (why says why, when given); the file is then as it was.
    bool write(const std::string& path, std::string* why = nullptr) const;

private:
    struct Line {
        std::string raw;    // the line as it was read, without its LF
        std::string key;    // empty when the line sets nothing
        std::string value;
    };
    std::vector<Line> lines_;
    bool whole_ = true;  // false: the file was not read whole
};

