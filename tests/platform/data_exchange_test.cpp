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

TEST(DialogUnits, ScaleByTheBaseUnitsAndRoundHalfAway) {
    const afx::DialogBaseUnits units{6, 13};
    EXPECT_EQ(units.ToPixelsX(438), 657);
    EXPECT_EQ(units.ToPixelsY(263), 427);  // 427.375
    EXPECT_EQ(units.ToPixelsX(1), 2);      // 1.5 rounds up
    EXPECT_EQ(afx::DialogBaseUnits::MulDiv(-3, 3, 2), -5);  // -4.5 rounds away from zero
    EXPECT_EQ(units.ToPixelsX(0), 0);
}

}  // namespace
