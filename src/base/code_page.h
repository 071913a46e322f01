// The characters of the game's font, code page 850, found by their Unicode
// code points: typed text and the translations' UTF-8 reach the game as the
// characters the font draws, in the window and on the page alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Code page 850 from 128 on, as Unicode.
inline constexpr uint16_t kCodePageHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The code of a character, or -1 when the font lacks it (control characters
// included).
inline int CodePageFromUnicode(uint32_t cp) {
    if (cp >= 32 && cp <= 126) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (kCodePageHigh[i] == cp) return 128 + i;
    return -1;
}

// One character of UTF-8 at s (n bytes left, n > 0): its length in bytes and
// its code point, U+FFFD for a broken sequence (which costs only the bytes
// up to where it broke).
inline int DecodeUtf8(const unsigned char* s, std::size_t n, uint32_t& cp) {
    const int len = s[0] < 0x80 ? 1 : (s[0] >> 5) == 6 ? 2 : (s[0] >> 4) == 14 ? 3 : (s[0] >> 3) == 30 ? 4 : 0;
    if (len == 0) {
        cp = 0xFFFD;
        return 1;
    }
    cp = len == 1 ? s[0] : s[0] & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        if (static_cast<std::size_t>(i) >= n || (s[i] & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return i;
        }
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    return len;
}

// UTF-8 text as the font's characters; what the font lacks becomes `missing`
// (tabs and line ends pass as they are).
inline std::string CodePageFromUtf8(std::string_view utf8, char missing = '?') {
    std::string out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    std::size_t left = utf8.size();
    while (left > 0) {
        uint32_t cp;
        const int len = DecodeUtf8(s, left, cp);
        s += len;
        left -= static_cast<std::size_t>(len);
        const int code = (cp == '\t' || cp == '\n' || cp == '\r') ? static_cast<int>(cp) : CodePageFromUnicode(cp);
        out.push_back(code >= 0 ? static_cast<char>(code) : missing);
    }
    return out;
}

// The font's characters as UTF-8 (for what leaves the game as text).
inline std::string Utf8FromCodePage(std::string_view text) {
    std::string out;
    for (const unsigned char c : text) {
        const uint32_t cp = c < 128 ? c : kCodePageHigh[c - 128];
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | cp >> 6));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | cp >> 12));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The font's characters as UTF-8 on one line (words to say, a JSON string's
// text): a control character is a blank.
inline std::string Utf8LineFromCodePage(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return Utf8FromCodePage(line);
}

// A text file as the font's characters: UTF-8 (what editors write today)
// when it is valid UTF-8, else the font's own characters as they stand (a file
// written for the PC's code page), so that either kind reads right.
inline std::string CodePageFromFile(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    bool high = false;
    while (left > 0) {
        uint32_t cp;
        const int len = DecodeUtf8(s, left, cp);
        if (cp == 0xFFFD && !(len == 3 && s[0] == 0xEF)) return std::string(bytes);
        high = high || cp >= 0x80;
        s += len;
        left -= static_cast<std::size_t>(len);
    }
    return high ? CodePageFromUtf8(bytes) : std::string(bytes);
}

// Whether the font's character is a letter (the Latin-1 letters among the
// accented ones and ı).
inline bool CodePageIsLetter(int code) {
    if (code < 0 || code > 255) return false;
    if (code < 128) return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    const uint32_t cp = kCodePageHigh[code - 128];
    return cp == 0x0131 || (cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7);
}

// A letter's capital; anything else, and a letter without a capital in the
// font (ß, ÿ, ı), as it is.
inline int CodePageUpper(int code) {
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    if (code < 128 || code > 255) return code;
    const uint32_t cp = kCodePageHigh[code - 128];
    if (cp < 0xE0 || cp > 0xFE || cp == 0xF7) return code;
    const int upper = CodePageFromUnicode(cp - 0x20);
    return upper >= 0 ? upper : code;
}
