#pragma once

#include "engine/nav/NavMesh.h"

namespace engine {

// A small two-floor level for navigation tests, benchmarks and the sandbox scene. Plan view (x right, z up):
//
//   z 40 +---------------------------------------------------------------+
//        |  [tower]                                 |                    |
//        |  y 4, joined to nothing                  |  upper floor, y 3  |
//        |                                          |  (a gallery over   |
//     28 |               #         +================+   the ground floor)|
//        |               #         | ramp, y 0 -> 3 |       [crate]      |
//     24 |               #         +================+--------------------+
//        |               #  wall                                         |
//     13 |               #                                               |
//        |                  doorway                                      |
//     10 |               #                                               |
//        |               #                [crate]                        |
//      0 +---------------#-----------------------------------------------+
//        x 0            15 16      25               40                  60
//
// Ground floor 60 x 40 at y 0. The upper floor (x 40..60, z 24..40, y 3) has 3 m of clearance below it and
// is reached only by the ramp (x 25..40, z 24..28), which rises along +x to the gallery's west edge; the
// rest of that edge is a 3 m drop. The tower platform (x 2..8, z 32..38, y 4) is joined to nothing, so
// paths to it are partial. The partition wall (x 15..16, z 0..24) has a doorway at z 10..13.
struct TwoFloorTestLevel {
    NavMeshGeometry geometry;
    float groundHeight = 0.0f;
    float upperHeight = 3.0f;
    // Footprints, with the vertical range of the surface (boxes below are obstacles).
    NavBox groundFloor{{0, 0, 0}, {60, 0, 40}};
    NavBox upperFloor{{40, 3, 24}, {60, 3, 40}};
    NavBox ramp{{25, 0, 24}, {40, 3, 28}};
    NavBox tower{{2, 4, 32}, {8, 4, 38}};
    // The gap in the partition wall.
    NavBox doorway{{15, 0, 10}, {16, 0, 13}};
    // Obstacles (also in geometry.obstacles).
    NavBox wallSouth{{15, -0.5f, 0}, {16, 3, 10}};
    NavBox wallNorth{{15, -0.5f, 13}, {16, 3, 24}};
    NavBox crate{{30, -0.5f, 8}, {34, 1.5f, 12}};
    NavBox upperCrate{{52, 2.5f, 34}, {54, 4.5f, 36}};
};

TwoFloorTestLevel MakeTwoFloorTestLevel();

} // namespace engine
