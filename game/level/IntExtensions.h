#pragma once

#include <string>

namespace prison {

// The short money text of the wallet display and the price labels: from 1,000 on, thousands,
// millions or billions with one decimal and "k", "m" or "b" (1500 -> "1.5k", 999,999 ->
// "1000.0k"); below, the plain number (negatives too: -5000 -> "-5000"). The number is taken as
// a single-precision float first; the decimal mark follows the global C++ locale.
std::string ToStringWithAbbreviations(int number);

} // namespace prison
