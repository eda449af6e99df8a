// The foot of the bought staircase in the real game scene: the navmesh's paths past it, walked
// with the stick as the autopilot walks them, get there instead of pinning the guard against a
// side guard (which leans out in front of the flight and closes its sides).

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "game/player/Player.h"
#include "tests/content/game/PlayedGame.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class StairsFootInTheGame : public played_game::PlayedGame {
protected:
    StairsFootInTheGame() : PlayedGame({{"IsTutorialComplete", 1}, {"BuyingZone_11_currentCost", 0}}) {}

    // Walks the navmesh's path to `to` on the ground floor with the stick; no corner may lie on the
    // flight.
    void WalkPathTo(glm::vec2 to) {
        const engine::NavMesh* nav = engine->System<engine::NavigationSystem>().navMesh();
        ASSERT_NE(nav, nullptr);
        const engine::NavPath path =
            nav->CalculatePath(player->transform().position(), glm::vec3(to.x, 0.0f, to.y));
        std::vector<glm::vec2> corners;
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            EXPECT_LT(path.corners[i].y, 0.25f) << "a corner on the flight";
            corners.emplace_back(path.corners[i].x, path.corners[i].z);
        }
        ASSERT_FALSE(corners.empty());
        played_game::WalkWithStick(*engine, *player, *stick, corners);
    }
};

struct FootCase {
    const char* name;
    glm::vec2 from;
    glm::vec2 to;
};

TEST_F(StairsFootInTheGame, PathsPastTheFootOfTheFlightAreWalkedToTheirEnd) {
    const FootCase cases[] = {
        // From the hall to the guardian's tiles behind the flight, round its east side.
        {"HallToTheTilesBehind", {-2.1f, -6.6f}, {4.6f, 5.0f}},
        // Along the foot, from one counter's pile to the other's, both ways.
        {"AlongTheFootEastward", {-4.0f, -3.4f}, {8.3f, -3.2f}},
        {"AlongTheFootWestward", {4.0f, -3.4f}, {-8.3f, -3.2f}},
    };
    for (const FootCase& c : cases) {
        SCOPED_TRACE(c.name);
        WalkPathTo(c.from);
        WalkPathTo(c.to);
    }
}

} // namespace
