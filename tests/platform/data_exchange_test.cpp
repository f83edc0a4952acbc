// SPDX-License-Identifier: GPL-3.0-or-later
// How an integer box's text is read.
#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/data_exchange.h"

namespace {

struct IntegerCase {
    std::string text;
    std::optional<int> value;  // empty: refused
};

TEST(ParseDialogInteger, ReadsLikeStrtolAndRefusesTheRest) {
    const IntegerCase cases[] = {
        {"75", 75},
        {"0", 0},
        {"000", 0},
        {"-5", -5},
        {"+7", 7},
        {" \t 80 \t ", 80},
        {" \t0", 0},                // a zero after blanks is still a number
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-0", std::nullopt},       // a zero with a sign in front
        {"+0", std::nullopt},
        {"12a", std::nullopt},      // junk after the number
        {"1 2", std::nullopt},
        {"a12", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},    // saturates
        {"-2147483649", INT_MIN},
        {std::string(40, '9'), INT_MAX},  // read as its first 31 digits
        {std::string(30, ' ') + "12", 1},  // only the first 31 characters count
        {"0" + std::string(30, '0') + "5", 0},
    };
    for (const IntegerCase& c : cases) {
        EXPECT_EQ(afx::ParseDialogInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
