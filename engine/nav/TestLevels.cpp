#include "engine/nav/TestLevels.h"

namespace engine {
namespace {

// A horizontal or x-sloped quad over a footprint: height `y0` at min x, `y1` at max x.
void AddSurface(NavMeshGeometry& g, const NavBox& footprint, float y0, float y1) {
    const glm::vec3& lo = footprint.min;
    const glm::vec3& hi = footprint.max;
    g.AddQuad({lo.x, y0, lo.z}, {lo.x, y0, hi.z}, {hi.x, y1, hi.z}, {hi.x, y1, lo.z});
}

} // namespace

TwoFloorTestLevel MakeTwoFloorTestLevel() {
    TwoFloorTestLevel level;
    NavMeshGeometry& g = level.geometry;
    AddSurface(g, level.groundFloor, level.groundHeight, level.groundHeight);
    AddSurface(g, level.upperFloor, level.upperHeight, level.upperHeight);
    AddSurface(g, level.ramp, level.groundHeight, level.upperHeight);
    AddSurface(g, level.tower, level.tower.min.y, level.tower.min.y);
    for (const NavBox* box : {&level.wallSouth, &level.wallNorth, &level.crate, &level.upperCrate}) {
        g.obstacles.push_back(*box);
    }
    return level;
}

} // namespace engine
