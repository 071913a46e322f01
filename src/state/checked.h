// Arrays indexed as the game counts (squares 1..44, players 1..6, rent 0..5)
// that refuse an index outside their range instead of passing it silently,
// and short strings that keep to their capacity as the game's texts do.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

template <typename T, int Lo, int Hi>
class IndexedArray {
public:
    T& operator[](int i) { return items_[Slot(i)]; }
    const T& operator[](int i) const { return items_[Slot(i)]; }
    static constexpr int first() { return Lo; }
    static constexpr int last() { return Hi; }
    static constexpr int size() { return Hi - Lo + 1; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size(); }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size(); }

private:
    static std::size_t Slot(int i) {
        if (i < Lo || i > Hi)
            throw std::out_of_range("index " + std::to_string(i) + " outside " + std::to_string(Lo) +
                                    ".." + std::to_string(Hi));
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, Hi - Lo + 1> items_{};
};

// A text of at most N characters: a longer value is cut on assignment.
template <std::size_t N>
class ShortString {
public:
    static constexpr std::size_t kSize = N;
    ShortString() = default;
    ShortString(const std::string& s) : s_(s.substr(0, N)) {}
    ShortString(const char* s) : ShortString(std::string(s)) {}
    ShortString& operator=(const std::string& s) {
        s_ = s.substr(0, N);
        return *this;
    }
    ShortString& operator=(const char* s) { return *this = std::string(s); }
    operator const std::string&() const { return s_; }
    const std::string& str() const { return s_; }
    std::size_t size() const { return s_.size(); }
    bool empty() const { return s_.empty(); }
    char operator[](std::size_t i) const { return s_[i]; }
    friend std::string operator+(const ShortString& a, const std::string& b) { return a.s_ + b; }
    friend std::string operator+(const std::string& a, const ShortString& b) { return a + b.s_; }
    friend std::string operator+(const ShortString& a, const char* b) { return a.s_ + b; }
    friend std::string operator+(const char* a, const ShortString& b) { return a + b.s_; }
    friend bool operator==(const ShortString& a, const std::string& b) { return a.s_ == b; }
    friend bool operator==(const ShortString& a, const char* b) { return a.s_ == b; }

private:
    std::string s_;
};
