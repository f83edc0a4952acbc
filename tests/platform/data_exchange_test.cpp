// SPDX-License-Identifier: GPL-3.0-or-later
// How an integer box's text is read, and dialog units.
#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/data_exchange.h"
#include "platform/dialog_units.h"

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

TEST(DialogUnits, KeepTheAverageWidthFractionalAndScaleTheWholeRow) {
    afx::DialogBaseUnits units{7.4, 15};
    EXPECT_EQ(units.ToPixelsX(438), 810);  // 810.3: not 438 x 7 / 4 = 767
    EXPECT_EQ(units.ToPixelsY(263), 493);  // 493.125
    EXPECT_EQ(units.ToPixelsX(0), 0);
    // Two controls that touch in dialog units touch in pixels.
    EXPECT_EQ(units.ToPixelsX(53) + units.WidthX(53, 41), units.ToPixelsX(94));
    units.x_scale = 1.25;
    EXPECT_EQ(units.ToPixelsX(438), 1013);  // 1012.9
    EXPECT_EQ(units.ToPixelsY(263), 493) << "the scale is horizontal only";
}

}  // namespace
