#pragma once

#include <string>

// Number formatting for the interface.
//
// Decimal mark and thousands separator come from the C++ global locale (std::locale::global);
// the game leaves it at the classic "C" locale, which prints "." and ",", unless the player picks
// another. Rounding is to the nearest, halves away from zero, applied to the value as printed to
// 15 significant digits (7 for a float argument), so 1.005 rounds to 1.01 and 2.5 to 3. A result
// that rounds to zero has no minus sign. NaN prints "NaN" and infinities "Infinity" /
// "-Infinity", without unit.
namespace Driftwood::Extensions::FloatExtensions {

// Money with a unit suffix: the first row whose threshold the value reaches decides.
//   >= 1e16: /1e15, up to 1 decimal, "AA"     >= 1e15: /1e15, up to 2 decimals, "AA"
//   >= 1e13: /1e12, up to 1 decimal, "BB"     >= 1e12: /1e12, up to 2 decimals, "BB"
//   >= 1e10: /1e9,  up to 1 decimal, "B"      >= 1e9:  /1e9,  up to 2 decimals, "B"
//   >= 1e8:  /1e6,  up to 1 decimal, "M"      >= 1e6:  /1e6,  up to 2 decimals, "M"
//   >= 1e5:  /1e3,  up to 1 decimal, "K"      >= 1e3:  /1e3,  up to 2 decimals, "K"
//   below (negatives included): a whole number with thousands grouping.
// Trailing zeros of the decimals are dropped: 1234 -> "1.23K", 1e16 -> "10AA", 999 -> "999".
std::string FormatCash(double Value);

// A distance in metres: from 1000 on, kilometres with exactly two decimals ("1.50km"); below,
// whole metres ("13m"). 999.6 gives "1000m": the unit is chosen before rounding.
std::string ToDistanceString(float value);

} // namespace Driftwood::Extensions::FloatExtensions
