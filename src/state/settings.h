// The player's choices kept from one run to the next, in a small text file of
// the game directory: one "key = value" a line, "#" starts a comment. Each
// part of the game reads and sets its own keys; lines it does not know are
// written back as they were, so an older or newer game keeps the others'.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* kSettingsFile = "VALMORADA.CFG";

class Settings {
public:
    // A missing, unreadable or damaged file gives what could be read of it:
    // the choices are never worth stopping the game for.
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
    // Replaces the file only with a complete new one. False when it could
    // not be written; the file is then as it was.
    bool write(const std::string& path) const;

private:
    struct Line {
        std::string key;   // empty for a comment or a blank line
        std::string value; // or the comment as it was
    };
    std::vector<Line> lines_;
};

