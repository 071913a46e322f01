/*
 * Turns numbers into right-aligned text and tidies blanks in strings. The number formatters end in
 * PadLeft, where the width is a minimum: longer text is kept whole, never cut.
 */
#include "state/format.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string PadLeft(std::string text, int width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

}  // namespace

std::string FormatInt(long value, int width) { return PadLeft(std::to_string(value), width); }

std::string FormatReal(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 18) decimals = 18;
    // Handled first, since neither value could be converted to an integer below.
    if (!std::isfinite(value)) return PadLeft(std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF"), width);

    // Rounding half away from zero, as the game's messages always did; the C
    // library would round a tie to even.
    long double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    long double scaled = std::fabs(static_cast<long double>(value)) * scale;
    std::string text;
    // Below this bound the rounded value fits an unsigned 64-bit integer.
    if (scaled < 9.0e18L) {
        unsigned long long units = static_cast<unsigned long long>(std::floor(scaled + 0.5L));
        std::string digits = std::to_string(units);
        if (decimals > 0) {
            // Zeros in front leave a digit before the point: 0.05 with 2 decimals gives "5", then
            // "005", then "0.05".
            if (digits.size() <= static_cast<std::size_t>(decimals))
                digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
            digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
        }
        // The sign depends on the rounded units, so -0.004 with 2 decimals is "0.00", not "-0.00".
        text = (units != 0 && value < 0) ? "-" + digits : digits;
    } else {
        // Far beyond any amount in play: a tie cannot occur at this size.
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        text = buf;
    }
    return PadLeft(text, width);
}

std::string FormatCash(double cash, int width) {
    // Written as a negation so that NaN lands here too. Anything under 1, debts included, shows as
    // 0: 0.7 is not rounded up, while 1.5 gives 2.
    if (!(cash >= 1.0)) return PadLeft("      0", width);
    return FormatReal(cash, width, 0);
}

std::string Cut(const std::string& text, std::size_t n) { return text.substr(0, n); }

std::string Trimmed(const std::string& text) {
    const std::size_t a = text.find_first_not_of(' ');
    return a == std::string::npos ? "" : text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// Drops blanks at both ends and folds each inner run into one; only the space character counts as
// a blank.
std::string Words(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}
