/*
 * Checks which goal a NavMeshPointer picks and what line it draws to it, on a flat floor where the
 * expected path can be calculated separately. Zones are added first and the pointer last, because
 * its list is copied from the fixture's zones when it is built. Each test then changes the wallet,
 * the zones, the player or the goal, steps frames, and compares target, visibility and points.
 * Visibility and points are checked apart, since a visible line may hold no points.
 */
#include "game/tutorial/NavMeshPointer.h"

#include "../GameTestFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/LineRenderer.h"
#include "game/zones/BuyingZone.h"

#include <string>
#include <vector>

namespace {

using game_test::ZoneFixture;

// A 40 x 40 m floor with the player at its centre, paid zones on it, and the path line.
class NavMeshPointerTest : public ZoneFixture {
protected:
    NavMeshPointerTest() {
        engine::NavMeshGeometry floor;
        // The floor reaches from -20 to 20 on x and z, so a goal at (80, 0, 80) has no mesh under
        // it.
        floor.AddQuad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20});
        EXPECT_TRUE(engine.System<engine::NavigationSystem>().BuildNavMesh(floor).ok());
        engine.container().BindInstance<prison::Player>(*player);
        player->transform().SetPosition({0, 0, 0});
    }

    // Names count up from BuyingZone_1, so no two zones of a test share a name. The zone is built
    // active and switched off only after Build has returned.
    prison::BuyingZone& AddZone(int price, glm::vec3 at, bool active = true) {
        const std::string name = "BuyingZone_" + std::to_string(zones.size() + 1);
        prison::BuyingZone* zone = nullptr;
        Build([&] {
            auto& root = scene().CreateObject(name);
            root.transform().SetPosition(at);
            zone = &root.AddComponent<prison::BuyingZone>();
            zone->DefaultCost = price;
            auto& volume = AddVolume(name + "_Zone", at, glm::vec3(1.4f, 2.0f, 1.4f));
            volume.gameObject().SetParent(&root);
            zone->SetTriggerZone(&volume);
        });
        zone->gameObject().SetActive(active);
        zones.push_back(zone);
        return *zone;
    }

    // The pointer over the zones made so far, in their order; starts at the next frame.
    void AddPointer() {
        Build([&] {
            auto& object = scene().CreateObject("NavMeshPointer");
            line = &object.AddComponent<engine::LineRenderer>();
            pointer = &object.AddComponent<prison::NavMeshPointer>();
            // Copies the zones in the order they were added, which decides between equal prices. A
            // zone added after this call is not in the pointer's list.
            for (prison::BuyingZone* zone : zones) {
                pointer->_tackingMoneyZones.emplace_back(zone);
            }
        });
        Frames(1);
    }

    // The line's points are the path's corners from the player to `goal`, each 0.1 m higher.
    bool LineLeadsTo(glm::vec3 goal) {
        // The path starts where the player stands now, so a test that moves the player must step a
        // frame before asking, or the line still starts at the old place.
        const engine::NavPath path = engine.System<engine::NavigationSystem>().navMesh()->CalculatePath(
            player->transform().position(), goal);
        const std::vector<glm::vec3>& points = pointer->LinePoints();
        // Fewer than two points counts as failure, so an empty line beside an empty path does not
        // pass as a match.
        if (points.size() < 2 || points.size() != path.corners.size()) {
            return false;
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (glm::length(points[i] - (path.corners[i] + glm::vec3(0, 0.1f, 0))) > 1e-4f) {
                return false;
            }
        }
        // Height is left out because the points are raised by 0.1 m. On the floor plane the last
        // point must be within 5 cm of the goal, which rejects a path that stops short.
        return glm::length(glm::vec2(points.back().x - goal.x, points.back().z - goal.z)) < 0.05f;
    }

    std::vector<prison::BuyingZone*> zones;
    engine::LineRenderer* line = nullptr;
    prison::NavMeshPointer* pointer = nullptr;
};

// ---------------------------------------------------------------- the zone it leads to

struct ChoiceCase {
    const char* name;
    std::vector<int> prices;
    // Runs parallel to prices and must have the same length, since both are read with the same
    // index and no bounds check.
    std::vector<bool> active;
    int wallet;
    int target; // index into the zones, -1 for none
    bool visible;
};

class PointerChoice : public NavMeshPointerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PointerChoice, LeadsToTheCheapestActiveLockedZoneWhileTheWalletCoversIt) {
    const ChoiceCase& c = GetParam();
    wallet->AddMoney(c.wallet);
    for (std::size_t i = 0; i < c.prices.size(); ++i) {
        // Three zones land at x = -9, -3 and 3 with z = 8, all on the floor and 6 m apart.
        AddZone(c.prices[i], {-9.0f + 6.0f * static_cast<float>(i), 0, 8}, c.active[i]);
    }
    AddPointer();
    Frames(2);
    // Turns -1 into a null target. The pointer is dereferenced below only for a visible case, so a
    // visible row needs a real index.
    prison::TackingMoneyZone* expected = c.target >= 0 ? zones[static_cast<std::size_t>(c.target)] : nullptr;
    EXPECT_EQ(pointer->TargetZone(), expected);
    EXPECT_EQ(pointer->IsLineVisible(), c.visible);
    if (c.visible) {
        EXPECT_TRUE(LineLeadsTo(expected->TriggerTransform()->position()));
    }
}

// With prices 50, 20, 20 and a wallet of 10 the target is still index 1 and only the line is
// hidden: choosing a zone and affording it are separate checks. A price of 0 counts as paid, so
// {0, 40} leads to index 1 although 0 is the lower number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerChoice,
    ::testing::Values(
        ChoiceCase{"EqualPricesKeepTheListOrder", {50, 20, 20}, {true, true, true}, 30, 1, true},
        ChoiceCase{"AnInactiveZoneIsPassedOver", {50, 20, 20}, {true, false, true}, 30, 2, true},
        ChoiceCase{"TooPoorForTheCheapest", {50, 20, 20}, {true, true, true}, 10, 1, false},
        ChoiceCase{"ExactlyThePrice", {50, 20}, {true, true}, 20, 1, true},
        ChoiceCase{"PaidZonesAreNoGoal", {0, 40}, {true, true}, 100, 1, true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(NavMeshPointerTest, TheLineAppearsInTheFrameTheWalletReachesThePrice) {
    wallet->AddMoney(10);
    AddZone(50, {6, 0, 6});
    prison::BuyingZone& cheap = AddZone(20, {-6, 0, 6});
    AddPointer();
    // A full second with 10 against a price of 20 shows that waiting alone does not bring up the
    // line, while the target is already chosen.
    Seconds(1.0);
    EXPECT_FALSE(pointer->IsLineVisible());
    EXPECT_EQ(pointer->TargetZone(), &cheap);
    // 10 + 10 is exactly the cheaper price, and a single frame must be enough to notice it.
    wallet->AddMoney(10);
    Frames(1);
    EXPECT_TRUE(pointer->IsLineVisible());
    EXPECT_TRUE(LineLeadsTo(cheap.TriggerTransform()->position()));
    // The line follows the player.
    player->transform().SetPosition({5, 0, -5});
    Frames(1);
    ASSERT_FALSE(pointer->LinePoints().empty());
    // The player stands at z = -5, hence the + 5: both differences are zero when the line begins
    // under the player.
    EXPECT_LT(
        glm::length(glm::vec2(pointer->LinePoints().front().x - 5, pointer->LinePoints().front().z + 5)),
        0.05f);
    EXPECT_TRUE(LineLeadsTo(cheap.TriggerTransform()->position()));
}

TEST_F(NavMeshPointerTest, AfterAPurchaseItMovesOnToTheNextZoneAndEndsWhenAllArePaid) {
    wallet->AddMoney(1000);
    prison::BuyingZone& first = AddZone(20, {-6, 0, 6});
    prison::BuyingZone& second = AddZone(50, {6, 0, 6});
    AddPointer();
    ASSERT_EQ(pointer->TargetZone(), &first);
    // Buy marks the zone paid without raising its payment events, so the pointer has to move on
    // without being told by them.
    first.Buy();
    Seconds(0.5);
    EXPECT_EQ(pointer->TargetZone(), &second);
    EXPECT_TRUE(LineLeadsTo(second.TriggerTransform()->position()));
    second.Buy();
    Seconds(0.5);
    EXPECT_FALSE(pointer->IsTracking());
    EXPECT_EQ(pointer->TargetZone(), nullptr);
    // Three times the ten-second interval for looking again, so a late search that brought the
    // line back would show up here.
    Seconds(30.0);
    EXPECT_FALSE(pointer->IsLineVisible());
}

// An inactive unpaid zone is no target but keeps tracking alive, unlike a list in which all zones
// are paid.
TEST_F(NavMeshPointerTest, WithOnlyInactiveZonesUnpaidItLooksAgainEveryTenSeconds) {
    wallet->AddMoney(1000);
    prison::BuyingZone& hidden = AddZone(20, {-6, 0, 6}, false);
    AddPointer();
    Seconds(1.0);
    EXPECT_EQ(pointer->TargetZone(), nullptr);
    EXPECT_TRUE(pointer->IsTracking());
    hidden.gameObject().SetActive(true);
    // About 9.5 s have passed since the pointer started, just short of the next look. The further
    // second below takes it to about 10.5 s, past that look.
    Seconds(8.5);
    EXPECT_EQ(pointer->TargetZone(), nullptr) << "looked again before ten seconds";
    EXPECT_FALSE(pointer->IsLineVisible());
    Seconds(1.0);
    EXPECT_EQ(pointer->TargetZone(), &hidden);
    EXPECT_TRUE(pointer->IsLineVisible());
}

TEST_F(NavMeshPointerTest, AnObjectTargetIsLedToAtOnceWhateverTheWalletHoldsUntilZonesTakeOver) {
    // Costs 500 with nothing in the wallet, so any line seen in this test must come from the
    // object target.
    prison::BuyingZone& zone = AddZone(500, {6, 0, 6});
    AddPointer();
    ASSERT_FALSE(pointer->IsLineVisible());
    auto& goal = scene().CreateObject("Goal");
    goal.transform().SetPosition({-8, 0, -3});
    pointer->StartTargetingTransform(goal);
    // Visibility switches on within the call itself; the points are checked only after a frame.
    EXPECT_TRUE(pointer->IsLineVisible());
    Frames(1);
    EXPECT_TRUE(LineLeadsTo({-8, 0, -3}));
    EXPECT_EQ(pointer->TargetObject(), &goal);
    // The goal moves without a second StartTargetingTransform, so the line has to read its
    // position anew.
    goal.transform().SetPosition({-8, 0, 9});
    Frames(1);
    EXPECT_TRUE(LineLeadsTo({-8, 0, 9}));

    // Going back to zones drops the object target and brings back the price check: the zone
    // becomes the target, yet the line is hidden because the wallet cannot pay 500.
    pointer->StartTargetingBuildingZones();
    Frames(1);
    EXPECT_EQ(pointer->TargetObject(), nullptr);
    EXPECT_EQ(pointer->TargetZone(), &zone);
    EXPECT_FALSE(pointer->IsLineVisible());
}

TEST_F(NavMeshPointerTest, AGoalOffTheNavigationMeshLeavesTheLineEmpty) {
    AddPointer();
    auto& goal = scene().CreateObject("Goal");
    goal.transform().SetPosition({80, 0, 80});
    pointer->StartTargetingTransform(goal);
    Frames(2);
    // Visible but without points: having a goal decides the first, finding a path the second.
    EXPECT_TRUE(pointer->IsLineVisible());
    EXPECT_TRUE(pointer->LinePoints().empty());
}

} // namespace
