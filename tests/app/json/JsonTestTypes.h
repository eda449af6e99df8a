/*
 * Declares plain structs whose defaulted equality lets a test compare a value with its converted
 * copy member by member. Bed and CellSave get their JSON names from the field lists at the end,
 * which pair each name with a member pointer. Bed also sits inside CellSave, both directly and in
 * a vector, so a conversion of CellSave has nested objects to handle.
 */
#pragma once

// Types the JSON tests convert: one described by a field list, one by the library's own
// conversions, and one with neither.

#include "app/json/JsonFields.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace json_test {

// The values leave a gap, so a rank's number and its position differ: Veteran is second but is 2.
enum class Rank { Rookie = 0, Veteran = 2 };

struct Bed {
    int number = 0;
    bool taken = false;
    bool operator==(const Bed&) const = default;
};

struct CellSave {
    int level = 1;
    float rate = 0.5f;
    std::string name = "A";
    Rank rank = Rank::Rookie;
    std::vector<int> beds;
    Bed bed;
    std::vector<Bed> extra;
    unsigned char small = 7;
    double exact = 0;
    std::string notListed = "kept"; // not a serializable field
    bool operator==(const CellSave&) const = default;
};

struct Wallet {
    int money = 0;
    std::map<std::string, int> piles;
    std::vector<std::string> tags;
    bool operator==(const Wallet&) const = default;
};
// The generated from_json reads with at(), so a missing key throws instead of keeping the default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Wallet, money, piles, tags)

// Every kind of number, through the library's own conversions.
struct Meter {
    int count = 5;
    unsigned char small = 7;
    std::int64_t big = 9;
    float rate = 0.5f;
    double exact = 0.25;
    std::vector<int> list;
    bool operator==(const Meter&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Meter, count, small, big, rate, exact, list)

struct Opaque {
    int hidden = 0;
};

} // namespace json_test

template <> struct Marlin::JsonFields<json_test::Bed> {
    static constexpr auto fields = std::make_tuple(MakeJsonField("number", &json_test::Bed::number),
                                                   MakeJsonField("taken", &json_test::Bed::taken));
};

template <> struct Marlin::JsonFields<json_test::CellSave> {
    using T = json_test::CellSave;
    // notListed is absent here, yet operator== still compares it.
    static constexpr auto fields = std::make_tuple(
        MakeJsonField("level", &T::level), MakeJsonField("rate", &T::rate), MakeJsonField("name", &T::name),
        MakeJsonField("rank", &T::rank), MakeJsonField("beds", &T::beds), MakeJsonField("bed", &T::bed),
        MakeJsonField("extra", &T::extra), MakeJsonField("small", &T::small),
        MakeJsonField("exact", &T::exact));
};
