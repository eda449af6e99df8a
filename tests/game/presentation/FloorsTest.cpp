// The floor rule on a hand-made boundary: a trigger box centred 2 m up (its height is the
// threshold), the upper floor's and the ground floor's views, a porter-like character with a
// RendererView and a prisoner with its PrisonerView, each with its body on a direct child.

#include "../GameTestFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/presentation/FloorViewController.h"
#include "game/presentation/RendererView.h"
#include "game/prisoners/Handcuffs.h"
#include "game/prisoners/PrisonerView.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each test starts from one scene with the player on floor 0. The boundary's SeparateTrigger
// reports bodies passing through the box, and FloorViewController turns a way out into a floor for
// whoever left. A player's new floor reaches the views through the player's floor event, while any
// other character's new floor is compared with the player's at once. The two event lists record
// what the ground and porter views announced, in order, so a test can tell one switch from a
// repeated one.
class FloorsTest : public game_test::ZoneFixture {
protected:
    FloorsTest() {
        scene().container().BindInstance<prison::Player>(*player);
        Build([&] {
            upper = &AddView("Upper Floor", 1, {0, 4, 10});
            upperCanvas = &engine::CreateCanvas(scene(), "Upper Sign");
            upperCanvas->gameObject().SetParent(&upper->gameObject());
            // AddView already collected once, before the canvas became a child, so the view has to
            // collect again to own the sign.
            upper->FindAll();
            ground = &AddView("Ground Interior", 0, {0, 0, 10});

            porter = &AddView("Porter", 0, {20, 0, 0});
            AddBody(porter->gameObject());

            auto& prisonerObject = scene().CreateObject("Prisoner");
            prisonerObject.transform().SetPosition({-20, 0, 0});
            prisoner = &prisonerObject.AddComponent<prison::PrisonerView>();
            prisoner->_head = &scene().CreateObject("Head", &prisonerObject);
            AddBody(prisonerObject);

            auto& boundary = scene().CreateObject("Boundary");
            boundary.transform().SetPosition({0, 2, 0});
            // With its centre at y 2 and a height of 6 the box spans y -1 to 5, and x and z from
            // -2 to 2. A body placed at y 0.5 is inside, while y 5.5, y -3 and x 3 are all clear
            // of it.
            auto& box = boundary.AddComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(4, 6, 4));
            box.isTrigger = true;
            auto& controller = boundary.AddComponent<prison::FloorViewController>();
            controller._separateTrigger = &boundary.AddComponent<prison::SeparateTrigger>();
            controller._secondFloorRendererView = upper;
        });
        // Subscribed after Build, so whatever the views announce while the scene comes up is not
        // in the lists, and a test can compare a whole list with what it caused itself.
        ground->OnEnableEvent.Subscribe([this](bool shown) { groundEvents.push_back(shown); });
        porter->OnEnableEvent.Subscribe([this](bool shown) { porterEvents.push_back(shown); });
    }

    // Gives the view two renderers: one on an active child, and one two levels down on an inactive
    // object. Both are in place before FindAll runs, so a collection that skipped inactive or
    // nested objects would show up as a wrong count.
    prison::RendererView& AddView(const std::string& name, int floor, glm::vec3 position) {
        auto& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        AddProp(object, name + " Mesh");
        AddProp(scene().CreateObject(name + " Inner", &object), name + " Hidden Mesh").SetActive(false);
        auto& view = object.AddComponent<prison::RendererView>();
        view.SetCurrentFloorIndex(floor);
        view.FindAll();
        return view;
    }
    engine::GameObject& AddProp(engine::GameObject& parent, const std::string& name) {
        auto& prop = scene().CreateObject(name, &parent);
        prop.AddComponent<engine::MeshRenderer>();
        return prop;
    }
    // The capsule stands on the root's origin: centre 0.9 and height 1.8 reach from the root's y
    // to 1.8 above it. The view sits on the root, so a crossing has to be traced from the body to
    // its parent.
    void AddBody(engine::GameObject& root) {
        auto& body = scene().CreateObject("Body", &root);
        auto& capsule = body.AddComponent<engine::CapsuleCollider>(glm::vec3(0, 0.9f, 0), 0.35f, 1.8f);
        capsule.isCharacter = true;
    }

    // Every renderer of the view on (true) or off (false); a mixture fails.
    static bool Drawn(const prison::RendererView& view) {
        int on = 0;
        for (const auto& renderer : view._meshRenderers) {
            on += renderer->enabled() ? 1 : 0;
        }
        // Only an EXPECT, so a mixture is reported and the function still returns, with true. A
        // view with no renderers counts as off.
        EXPECT_TRUE(on == 0 || on == static_cast<int>(view._meshRenderers.size()))
            << view.gameObject().name();
        for (const auto& canvas : view._canvases) {
            EXPECT_EQ(canvas->enabled(), on > 0) << view.gameObject().name();
        }
        return on > 0;
    }

    // Moves `object` into the boundary, then to `leaveAt` (outside it), a physics tick each.
    void Cross(engine::GameObject& object, glm::vec3 leaveAt) {
        // Way in and way out need a physics tick each: a single jump from one side to the other
        // would never overlap the box, and the trigger would have nothing to report.
        object.transform().SetPosition({0, 0.5f, 0});
        Frames(1);
        object.transform().SetPosition(leaveAt);
        Frames(1);
    }

    prison::RendererView* upper = nullptr;
    engine::Canvas* upperCanvas = nullptr;
    prison::RendererView* ground = nullptr;
    prison::RendererView* porter = nullptr;
    prison::PrisonerView* prisoner = nullptr;
    std::vector<bool> groundEvents;
    std::vector<bool> porterEvents;
};

TEST_F(FloorsTest, EveryRunStartsOnTheGroundFloorWithTheUpperFloorHidden) {
    EXPECT_EQ(player->CurrentFloorIndex(), 0);
    ASSERT_EQ(upper->_meshRenderers.size(), 2u) << "the inactive renderer is collected too";
    // The counts also pin the double collection of the upper floor: the second FindAll finds the
    // canvas without listing the two renderers twice.
    ASSERT_EQ(upper->_canvases.size(), 1u);
    EXPECT_FALSE(Drawn(*upper));
    EXPECT_TRUE(Drawn(*ground));
}

// Where the player leaves the box decides its floor: at or above the box's own height (2 m) is
// floor 1, whichever face it leaves by.
struct Leaving {
    const char* name;
    glm::vec3 at;
    int floor;
};

// googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Leaving.
void PrintTo(const Leaving& c, std::ostream* out) {
    *out << c.name;
}

class PlayerLeavingTheBoundary : public FloorsTest, public ::testing::WithParamInterface<Leaving> {};

// The floor is announced even when it is the one the player is already on. Leaving below at y -3
// gives told {0} and groundEvents {true}, although the player started on floor 0 with the ground
// floor drawn.
TEST_P(PlayerLeavingTheBoundary, SetsThePlayersFloorAndDrawsOnlyThatFloor) {
    const Leaving& c = GetParam();
    std::vector<int> told;
    player->OnChangeFloorEvent.Subscribe([&](int floor) { told.push_back(floor); });
    Cross(player->gameObject(), c.at);

    EXPECT_EQ(told, std::vector<int>{c.floor});
    EXPECT_EQ(player->CurrentFloorIndex(), c.floor);
    EXPECT_EQ(Drawn(*upper), c.floor == 1);
    EXPECT_EQ(Drawn(*ground), c.floor == 0);
    EXPECT_EQ(groundEvents, std::vector<bool>{c.floor == 0});
    EXPECT_EQ(prisoner->_head->activeSelf(), c.floor == 0);
}

// The limit is the height of the box's centre, not its top at 5: out through the side at x 3, y
// 2.0 gives floor 1 and y 1.99 gives floor 0.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerLeavingTheBoundary,
                         ::testing::Values(Leaving{"OverTheTop", {0, 5.5f, 0}, 1},
                                           Leaving{"SidewaysExactlyAtTheThreshold", {3, 2.0f, 0}, 1},
                                           Leaving{"SidewaysJustBelowTheThreshold", {3, 1.99f, 0}, 0},
                                           Leaving{"BackOutBelow", {0, -3.0f, 0}, 0}),
                         [](const ::testing::TestParamInfo<Leaving>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(FloorsTest, TheGuardGoingUpAndBackDownSwapsTheFloorsBothWays) {
    Cross(player->gameObject(), {0, 5.5f, 0});
    Cross(player->gameObject(), {0, -3.0f, 0});
    EXPECT_EQ(player->CurrentFloorIndex(), 0);
    EXPECT_FALSE(Drawn(*upper));
    EXPECT_TRUE(Drawn(*ground));
    EXPECT_EQ(groundEvents, (std::vector<bool>{false, true}));
}

// The player's floor never changes in the first half, so no floor event can be what switches the
// two off; the crossing itself has to compare floor 1 with the player's 0. The single entry in
// porterEvents also shows that entering the box announces nothing.
TEST_F(FloorsTest, ACharacterCrossingWhileTheGuardStaysBelowIsMovedToItsFloorAndSwitchedOff) {
    Cross(porter->gameObject(), {0, 5.5f, 0});
    Cross(prisoner->gameObject(), {0, 5.5f, 0});

    EXPECT_EQ(player->CurrentFloorIndex(), 0);
    EXPECT_FALSE(Drawn(*upper)) << "only the guard's crossing shows the upper floor";
    EXPECT_EQ(porter->CurrentFloorIndex(), 1);
    EXPECT_FALSE(Drawn(*porter));
    EXPECT_EQ(porterEvents, std::vector<bool>{false});
    EXPECT_EQ(prisoner->CurrentFloorIndex, 1);
    EXPECT_FALSE(prisoner->_head->activeSelf());

    // The guard follows: both show again, the ground floor goes.
    Cross(player->gameObject(), {0, 5.5f, 0});
    EXPECT_TRUE(Drawn(*porter));
    EXPECT_TRUE(prisoner->_head->activeSelf());
    EXPECT_FALSE(Drawn(*ground));
}

// Writing the index only stores it. The views compare it again when the player's floor is
// announced, and ChangeFloor(0) does that even though the player is already on 0: the ground
// floor, now marked 1, goes dark.
TEST_F(FloorsTest, AFloorWrittenDirectlyChangesNothingUntilThePlayersNextFloorChange) {
    Frames(1);
    ground->SetCurrentFloorIndex(1);
    prisoner->CurrentFloorIndex = 1;
    Frames(2);
    EXPECT_TRUE(Drawn(*ground));
    EXPECT_TRUE(groundEvents.empty());
    EXPECT_TRUE(prisoner->_head->activeSelf());

    player->ChangeFloor(0);
    EXPECT_FALSE(Drawn(*ground));
    EXPECT_EQ(groundEvents, std::vector<bool>{false});
    EXPECT_FALSE(prisoner->_head->activeSelf());
}

// No frame runs between switching the object on and the check, so the view must compare floors as
// it is enabled. It announces one change, for the floor it finds, and nothing for the time it was
// off.
TEST_F(FloorsTest, AViewSwitchedOffWithItsObjectCatchesUpWhenItIsBack) {
    // A staff group is made, then hidden until it is hired: the player goes upstairs meanwhile.
    porter->gameObject().SetActive(false);
    player->ChangeFloor(1);
    EXPECT_TRUE(porterEvents.empty());
    porter->gameObject().SetActive(true);
    EXPECT_FALSE(Drawn(*porter));
    EXPECT_EQ(porterEvents, std::vector<bool>{false});
    // And it follows the floors again.
    player->ChangeFloor(0);
    EXPECT_TRUE(Drawn(*porter));
    EXPECT_EQ(porterEvents, (std::vector<bool>{false, true}));
}

// The prisoner is made after the player's floor event has passed, so it has to read the player's
// floor for itself when it starts. It stands on floor 0, the player on 1, hence head and chain are
// off until the player comes down.
TEST_F(FloorsTest, APrisonerReleasedWhileTheGuardIsUpstairsIsNotDrawnChainIncluded) {
    Frames(1);
    player->ChangeFloor(1);
    prison::PrisonerView* late = nullptr;
    engine::LineRenderer* chain = nullptr;
    Build([&] {
        auto& object = scene().CreateObject("Late Prisoner");
        late = &object.AddComponent<prison::PrisonerView>();
        late->_head = &scene().CreateObject("Head", &object);
        auto& cuffs = scene().CreateObject("Handcuffs", &object);
        chain = &cuffs.AddComponent<engine::LineRenderer>();
        cuffs.AddComponent<prison::Handcuffs>();
    });
    Frames(1);
    EXPECT_FALSE(late->_head->activeSelf());
    EXPECT_FALSE(chain->enabled());

    player->ChangeFloor(0);
    EXPECT_TRUE(late->_head->activeSelf());
    EXPECT_TRUE(chain->enabled());
}

} // namespace
