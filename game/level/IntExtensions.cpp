/*
 * Shortens a whole number to one decimal and a suffix, or writes it out in full below 1,000.
 */
#include "game/level/IntExtensions.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace prison {

std::string ToStringWithAbbreviations(int number) {
    struct Step {
        int threshold;
        float divisor;
        const char* suffix;
    };
    static constexpr Step kSteps[] = {
        {1'000'000'000, 1e9f, "b"},
        {1'000'000, 1e6f, "m"},
        {1'000, 1e3f, "k"},
    };
    const float value = static_cast<float>(number);
    // Steps run from largest to smallest and the first match wins: 2,500,000 fails the billion
    // test, then gives "2.5m" before "k" is tried.
    for (const Step& step : kSteps) {
        if (number >= step.threshold) {
            std::ostringstream out;
            out.imbue(std::locale());
            out << std::fixed << std::setprecision(1) << value / step.divisor << step.suffix;
            return out.str();
        }
    }
    return std::to_string(number);
}

} // namespace prison
