// The floors' level kinds refuse bad fields with a message naming the place.

#include "tests/content/level/LevelFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using level_faults::Faults;

// Runs each small level through the shipped kinds and expects exactly one fault, compared word for
// word with its path.
TEST(FloorKindsTest, BadFloorFieldsAreFaultsAtTheirPlace) {
    struct Case {
        const char* name;
        std::string objects;
        std::string fault;
    };
    // Floors are numbered 0 and 1, so 2 is the first value refused. The flat boundary comes after
    // a valid upper floor so that its reference resolves and only the size is at fault, which is
    // why its path is /objects/1. Both flat sizes have 0 as the middle number, the height.
    const Case cases[] = {
        {"a third floor", R"([{"kind": "rendererView", "name": "Attic", "floor": 2}])",
         "fixture.json: /objects/0/floor: 2 is above 1"},
        {"a boundary naming nothing",
         R"([{"kind": "floorViewController", "name": "B", "size": [3, 6, 8], "upperFloor": "Roof"}])",
         "fixture.json: /objects/0/upperFloor: unknown reference \"Roof\" (no object of that name)"},
        {"a flat boundary",
         R"([{"kind": "rendererView", "name": "Up", "floor": 1},
             {"kind": "floorViewController", "name": "B", "size": [3, 0, 8], "upperFloor": "Up"}])",
         "fixture.json: /objects/1/size: a floor boundary needs three positive sizes"},
        {"a staircase without rise",
         R"([{"kind": "staircase", "name": "S", "size": [3, 0, 7], "colour": "#C9B79C"}])",
         "fixture.json: /objects/0/size: a staircase needs three positive sizes"},
        {"a railing without length", R"([{"kind": "railing", "name": "R"}])",
         "fixture.json: /objects/0/length: missing field \"length\""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = Faults(c.objects);
        // A second fault also fails the case, so each object must be valid apart from the field
        // under test.
        ASSERT_EQ(faults.size(), 1u) << c.name << (faults.empty() ? "" : ": " + faults.front());
        EXPECT_EQ(faults.front(), c.fault) << c.name;
    }
}

// The counterpart to the faults above: the same four kinds with good fields give no fault
// together. It also covers a railing nested as a child of the upper floor, and a boundary whose
// upperFloor names a node of the same file.
TEST(FloorKindsTest, TheFloorsKindsOfAWholeTwoFloorPrisonReadClean) {
    EXPECT_TRUE(Faults(R"([
        {"kind": "rendererView", "name": "Ground", "floor": 0},
        {"kind": "staircase", "name": "Stairs", "position": [0, 0, -3], "size": [3, 4, 7], "colour": "#C9B79C"},
        {"kind": "rendererView", "name": "Up", "floor": 1, "children": [
            {"kind": "railing", "name": "Rail", "position": [0, 4, 4], "length": 6}]},
        {"kind": "floorViewController", "name": "B", "position": [0, 2, 0.5], "size": [3.2, 6, 8.2],
         "upperFloor": "Up"}])")
                    .empty());
}

} // namespace
