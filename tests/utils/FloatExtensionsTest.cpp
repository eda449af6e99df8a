/*
 * Pins the text produced for cash amounts and distances with tables of inputs and expected
 * strings, then repeats a few under another global locale. The formatters read that locale on each
 * call, so the test that changes it has to put it back or the tables would fail after it.
 */
#include "utils/FloatExtensions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <locale>

namespace {

using namespace Driftwood::Extensions;

TEST(FormatCash, EachRowDividesRoundsAndNamesItsUnit) {
    // Each row of the formatter has its own divisor and number of decimals. 99949 is 99.949
    // thousands and shows two decimals, 99.95K, while 100049 falls in a coarser row and shows
    // 100K. Trailing zeros are dropped, so 3e9 gives 3B.
    const std::pair<double, const char*> table[] = {
        // the examples of each row
        {2.5e16, "25AA"},
        {1.234e15, "1.23AA"},
        {4.56e13, "45.6BB"},
        {1.5e12, "1.5BB"},
        {1.25e10, "12.5B"},
        {3e9, "3B"},
        {1.234e8, "123.4M"},
        {2.5e6, "2.5M"},
        {1.5e5, "150K"},
        {1234, "1.23K"},
        {999, "999"},
        // thresholds and rounding at their edges
        {1e16, "10AA"},
        {1e15, "1AA"},
        {9.99e15, "9.99AA"},
        {9.999e15, "10AA"},
        {1000, "1K"},
        {99999, "100K"},
        {99949, "99.95K"},
        {100049, "100K"},
        {1005, "1.01K"}, // halves round away from zero
        {1004.999, "1K"},
        {999.4, "999"},
        {999.5, "1,000"}, // below the threshold, so it stays a grouped whole number
        {0, "0"},
        {0.4, "0"},
        {0.5, "1"},
        // negatives always take the last row
        {-1234567.5, "-1,234,568"},
        {-1e20, "-100,000,000,000,000,000,000"},
        {-0.4, "0"},
        {-0.0, "0"},
        // beyond the table
        {1e30, "1000000000000000AA"},
        {NAN, "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& [value, expected] : table) {
        EXPECT_EQ(FloatExtensions::FormatCash(value), expected) << value;
    }
}

TEST(ToDistanceString, MetresBelowAKilometreThenKilometresWithTwoDecimals) {
    // The unit is chosen before rounding: 999.6 is still below 1000, so it prints as 1000m and not
    // as 1.00km. Halves go away from zero, as in 12.5 to 13m and -3.5 to -4m.
    const std::pair<float, const char*> table[] = {
        {1500, "1.50km"}, {1000, "1.00km"},    {999.6f, "1000m"}, {999.4f, "999m"},
        {12.6f, "13m"},   {12.5f, "13m"},      {0, "0m"},         {-3.5f, "-4m"},
        {-0.2f, "0m"},    {1234.5f, "1.23km"}, {1235, "1.24km"},  {2e9f, "2000000.00km"},
        {NAN, "NaN"},
    };
    for (const auto& [value, expected] : table) {
        EXPECT_EQ(FloatExtensions::ToDistanceString(value), expected) << value;
    }
}

// A locale that writes numbers the German way.
struct GermanPunctuation : std::numpunct<char> {
    // Only the two characters are overridden. The base facet asks for no grouping, so the groups
    // of three in the expected -1.234.567 come from the formatter and just the separator from the
    // locale.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

// Swaps the global locale for the length of a scope; the destructor restores the old one even when
// a test returns early.
class GlobalLocale {
public:
    explicit GlobalLocale(const std::locale& locale) : _previous(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(_previous); }

private:
    std::locale _previous;
};

TEST(NumberFormatting, DecimalMarkAndGroupingFollowTheGlobalLocale) {
    // The locale owns the facet and deletes it with the last locale that holds it, so the bare
    // `new` needs no matching delete.
    GlobalLocale german(std::locale(std::locale::classic(), new GermanPunctuation));
    EXPECT_EQ(FloatExtensions::FormatCash(1234), "1,23K");
    EXPECT_EQ(FloatExtensions::FormatCash(-1234567), "-1.234.567");
    EXPECT_EQ(FloatExtensions::ToDistanceString(1500), "1,50km");
}

} // namespace
