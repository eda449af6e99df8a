/*
 * Turns numbers into short interface text by working on decimal digits instead of binary
 * fractions. The public functions deal with NaN and infinities first, pick a unit and scale the
 * value, then call Format. Format gets the digits from ToDecimal, cuts them with Round and lays
 * them out with the locale's marks.
 */
#include "utils/FloatExtensions.h"

#include <cmath>
#include <cstdio>
#include <locale>

namespace Driftwood::Extensions::FloatExtensions {
namespace {

// Holds no sign; Format takes that from the original value. 1234 has digits starting "1234" and
// exponent 3.
struct Decimal {
    std::string digits; // significant digits, no leading zero (except for the value 0)
    int exponent = 0;   // the value is 0.d1d2d3... * 10^(exponent + 1)
};

// The magnitude of `value` to `significant` digits; the decimal point printf uses is skipped,
// whatever the locale makes of it.
Decimal ToDecimal(double value, int significant) {
    char text[64];
    // Needs a finite value: "inf" or "nan" would leave no digits. Printing to limited digits also
    // hides the binary tail, so 1.005, stored slightly lower, still yields a 5 to round up.
    std::snprintf(text, sizeof text, "%.*e", significant - 1, std::fabs(value));
    Decimal decimal;
    const char* c = text;
    for (; *c != '\0' && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') {
            decimal.digits.push_back(*c);
        }
    }
    if (*c == 'e') {
        decimal.exponent = std::atoi(c + 1);
    }
    return decimal;
}

// Rounds to `decimals` places, halves away from zero.
void Round(Decimal& decimal, int decimals) {
    // 1.234 to 2 places: exponent 0 gives keep 3, the digit after the cut is 4, and "123" remains.
    const int keep = decimal.exponent + 1 + decimals; // digits left of the cut
    if (keep >= static_cast<int>(decimal.digits.size())) {
        return;
    }
    // The first digit lies at least one place beyond the cut, so the value is under a tenth of the
    // last kept unit. With keep 0 that digit still decides: 0.6 to 0 places becomes 1.
    if (keep < 0) {
        decimal = {"0", 0};
        return;
    }
    const bool up = decimal.digits[static_cast<std::size_t>(keep)] >= '5';
    decimal.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9'; --i) {
            decimal.digits[static_cast<std::size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++decimal.digits[static_cast<std::size_t>(i)];
        } else {
            // Every kept digit was 9, so the carry adds a place: 999.6 to 0 places goes from "999"
            // to "000" to "1000", and the exponent from 2 to 3.
            decimal.digits.insert(decimal.digits.begin(), '1');
            ++decimal.exponent;
        }
    }
    if (decimal.digits.empty()) {
        decimal = {"0", 0};
    }
}

std::string NonFinite(double value) {
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
}

// `value` with up to (`trimZeros`) or exactly `decimals` decimals, optionally grouped by three.
std::string Format(double value, int significant, int decimals, bool trimZeros, bool grouped) {
    Decimal decimal = ToDecimal(value, significant);
    Round(decimal, decimals);
    const auto digitAt = [&](int position) { // position 0 = the first digit left of the point
        // Positions outside the stored digits read as '0', which supplies the zeros after the
        // point in 0.05 and pads short fractions.
        const int index = decimal.exponent - position;
        return index >= 0 && index < static_cast<int>(decimal.digits.size())
                   ? decimal.digits[static_cast<std::size_t>(index)]
                   : '0';
    };

    std::string whole;
    // Starting no lower than position 0 gives values below 1 their leading "0".
    for (int position = std::max(decimal.exponent, 0); position >= 0; --position) {
        whole.push_back(digitAt(position));
    }
    std::string fraction;
    for (int place = 1; place <= decimals; ++place) {
        fraction.push_back(digitAt(-place));
    }
    if (trimZeros) {
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.pop_back();
        }
    }

    const auto& punctuation = std::use_facet<std::numpunct<char>>(std::locale());
    if (grouped) {
        std::string separated;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // A separator goes wherever a multiple of three digits remains: "1234567" splits
            // before the 2 and the 5.
            if (i > 0 && (whole.size() - i) % 3 == 0) {
                separated.push_back(punctuation.thousands_sep());
            }
            separated.push_back(whole[i]);
        }
        whole = std::move(separated);
    }
    // Checked after rounding, so -0.4 to 0 places prints "0", not "-0".
    const bool isZero = decimal.digits.find_first_not_of('0') == std::string::npos;
    std::string text = value < 0 && !isZero ? "-" : "";
    text += whole;
    if (!fraction.empty()) {
        text.push_back(punctuation.decimal_point());
        text += fraction;
    }
    return text;
}

struct CashRow {
    double threshold;
    double divisor;
    int decimals;
    const char* suffix;
};

// Must stay in descending order, because FormatCash takes the first threshold reached. The unit is
// fixed before rounding, so 999999 gives "1000K".
constexpr CashRow kCashRows[] = {
    {1e16, 1e15, 1, "AA"}, {1e15, 1e15, 2, "AA"}, {1e13, 1e12, 1, "BB"}, {1e12, 1e12, 2, "BB"},
    {1e10, 1e9, 1, "B"},   {1e9, 1e9, 2, "B"},    {1e8, 1e6, 1, "M"},    {1e6, 1e6, 2, "M"},
    {1e5, 1e3, 1, "K"},    {1e3, 1e3, 2, "K"},
};

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

} // namespace

std::string FormatCash(double Value) {
    if (!std::isfinite(Value)) {
        return NonFinite(Value);
    }
    for (const CashRow& row : kCashRows) {
        if (Value >= row.threshold) {
            return Format(Value / row.divisor, kDoubleDigits, row.decimals, true, false) + row.suffix;
        }
    }
    return Format(Value, kDoubleDigits, 0, true, true);
}

std::string ToDistanceString(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // Negative distances never reach this branch: -1500 prints "-1500m".
    if (value >= 1000.0f) {
        return Format(value / 1000.0f, kFloatDigits, 2, false, false) + "km";
    }
    return Format(value, kFloatDigits, 0, false, false) + "m";
}

} // namespace Driftwood::Extensions::FloatExtensions
