/*
 * Checks the short text for money around the unit thresholds, at int's maximum and for negatives,
 * which stay in full.
 */
#include "game/level/IntExtensions.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(IntExtensionsTest, MoneyIsAbbreviatedByThousandsMillionsAndBillions) {
    struct Case {
        int number;
        const char* text;
    };
    // The unit is chosen before rounding: 999'999 stays in thousands and 999.999 rounds to
    // 1000.0k.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.0k"},
        {1500, "1.5k"},
        {999'999, "1000.0k"},
        {1'000'000, "1.0m"},
        {2'500'000, "2.5m"},
        {1'000'000'000, "1.0b"},
        {std::numeric_limits<int>::max(), "2.1b"},
        {-5000, "-5000"},
        {-1, "-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prison::ToStringWithAbbreviations(c.number), c.text) << c.number;
    }
}

} // namespace
