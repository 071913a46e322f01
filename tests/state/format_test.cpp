/*
 * Tables of numbers and expected strings pin the text that FormatInt, FormatReal and FormatCash
 * give for a value and a minimum width, and what Cut keeps under a length limit. The loops use
 * EXPECT and add the value to a failure, so a bad row is named and the rows after it still run.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/format.h"

namespace {

struct IntCase {
    long value;
    int width;
    const char* text;
};

TEST(FormatInt, RightAlignsAndKeepsLongerNumbersWhole) {
    const IntCase cases[] = {
        {4000, 5, " 4000"}, {200, 5, "  200"},     {0, 6, "     0"},
        {-50, 6, "   -50"}, {123456, 5, "123456"}, {-32768, 3, "-32768"},
        {7, 0, "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatInt(c.value, c.width), c.text) << c.value;
}

struct RealCase {
    double value;
    int width;
    int decimals;
    const char* text;
};

// 0.125 is exact in binary, a true tie that goes up to 0.13; -0.004 rounds to zero and loses its
// sign.
TEST(FormatReal, RoundsHalfAwayFromZero) {
    const RealCase cases[] = {
        {0.5, 3, 0, "  1"},       {1.5, 3, 0, "  2"},       {2.5, 3, 0, "  3"},
        {-2.5, 4, 0, "  -3"},     {2.49, 1, 0, "2"},        {3.14159, 6, 2, "  3.14"},
        {0.125, 5, 2, " 0.13"},   {-0.004, 5, 2, " 0.00"},  {0.05, 1, 1, "0.1"},
        {1e6, 3, 0, "1000000"},   {-1234.5, 0, 1, "-1234.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatReal(c.value, c.width, c.decimals), c.text) << c.value << ":" << c.decimals;
}

// Small amounts take seven characters even at width 6, while width 9 still pads them to nine.
TEST(FormatCash, BelowOneDollarIsSixBlanksAndAZero) {
    const RealCase cases[] = {
        {0.5, 7, 0, "      0"},   {0.99, 7, 0, "      0"},  {0, 7, 0, "      0"},
        {-1500, 7, 0, "      0"}, {0.5, 6, 0, "      0"},  {-3, 6, 0, "      0"},
        {0, 9, 0, "        0"},
        {1, 7, 0, "      1"},     {18500, 7, 0, "  18500"}, {1499.5, 6, 0, "  1500"},
        {1234567, 6, 0, "1234567"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatCash(c.value, c.width), c.text) << c.value;
}

TEST(Cut, KeepsAtMostNCharacters) {
    EXPECT_EQ(Cut("PLAYER NAME IN COURT", 10), "PLAYER NAM");
    EXPECT_EQ(Cut("HAL", 10), "HAL");
    EXPECT_EQ(Cut("", 3), "");
}

}  // namespace
