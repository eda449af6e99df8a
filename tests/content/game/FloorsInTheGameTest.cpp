// The two floors in the real game scene with the stairs bought: the guard walks up and down the
// staircase (steered only through the joystick's external input) and the boundary switches what
// is drawn; a prisoner jailed upstairs walks up to its bed while the guard stays below.

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/cells/Cell.h"
#include "game/cells/CellsBed.h"
#include "game/presentation/RendererView.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerView.h"
#include "game/prisoners/Reception.h"
#include "game/zones/TackingMoneyProgressView.h"
#include "tests/content/game/PlayedGame.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Foot of the flight, the landing above it, and a spot on the upper gallery.
constexpr glm::vec2 kBelowStairs{0.0f, -4.6f};
constexpr glm::vec2 kLanding{0.0f, 6.0f};
constexpr glm::vec2 kUpperCorridor{-7.5f, 11.5f};

class FloorsInTheGame : public played_game::PlayedGame {
protected:
    // The tutorial done, the stairs bought, and the first upper cell (U1, PrisonCell9) with its plot.
    FloorsInTheGame()
        : PlayedGame({{"IsTutorialComplete", 1},
                      {"BuyingZone_11_currentCost", 0},
                      {"BuyingZone_16_currentCost", 0}}) {}

    prison::RendererView& View(const char* name) const {
        engine::GameObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        prison::RendererView* view =
            object != nullptr ? object->GetComponent<prison::RendererView>() : nullptr;
        EXPECT_NE(view, nullptr) << name;
        return *view;
    }

    // Whether every renderer the view holds is switched on (all of them off for false); fails
    // the test on a mixture.
    static bool Drawn(const prison::RendererView& view) {
        int on = 0;
        for (const auto& renderer : view._meshRenderers) {
            on += renderer.Get() != nullptr && renderer.Get()->enabled() ? 1 : 0;
        }
        EXPECT_FALSE(view._meshRenderers.empty());
        EXPECT_TRUE(on == 0 || on == static_cast<int>(view._meshRenderers.size()))
            << on << " of " << view._meshRenderers.size() << " on";
        return on > 0;
    }

    // The price label over the paid zone `name`.
    prison::TackingMoneyProgressView* Label(const std::string& name) const {
        engine::GameObject* zone = Find(name);
        for (auto* label : engine->activeScene().FindObjectsOfType<prison::TackingMoneyProgressView>(true)) {
            if (zone != nullptr && label->Target() == zone) {
                return label;
            }
        }
        ADD_FAILURE() << "no label over " << name;
        return nullptr;
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
};

TEST_F(FloorsInTheGame, TheGuardWalkingUpAndDownTheStairsSwitchesTheFloorsScenerysAndWidgets) {
    prison::RendererView& ground = View("GroundFloor Interior");
    prison::RendererView& upper = View("UpperFloor");
    prison::TackingMoneyProgressView* groundLabel = Label("BuyingZone_3");
    prison::TackingMoneyProgressView* upperLabel = Label("UpgradeZone_28");
    ASSERT_NE(groundLabel, nullptr);
    ASSERT_NE(upperLabel, nullptr);
    EXPECT_EQ(groundLabel->CurrentFloorIndex, 0);
    EXPECT_EQ(upperLabel->CurrentFloorIndex, 1);
    // Every widget's floor is where its target stands: the price labels of both floors' tiles,
    // the repair rings of the bought upper cell, the counters' and the desk's rings (the upper
    // floor stands at 4 m, the ground's view points over the counters at 2.4 m).
    int upperWidgets = 0;
    for (const auto* widget : engine->activeScene().FindObjectsOfType<prison::UIFollowObject>(true)) {
        if (const engine::GameObject* target = widget->Target()) {
            const int floor = target->transform().position().y >= 3.5f ? 1 : 0;
            EXPECT_EQ(widget->CurrentFloorIndex, floor) << target->name();
            upperWidgets += floor;
        }
    }
    EXPECT_GE(upperWidgets, 8 + 2 * 8 + 6) << "the upper plots, their level tiles and the staff tiles";
    int groundHidden = 0;
    ground.OnEnableEvent.Subscribe([&](bool shown) { groundHidden += shown ? 0 : 1; });

    // At the start: the ground floor drawn, the upper one hidden.
    EXPECT_EQ(player->CurrentFloorIndex(), 0);
    EXPECT_TRUE(Drawn(ground));
    EXPECT_FALSE(Drawn(upper));
    EXPECT_TRUE(groundLabel->gameObject().activeSelf());
    EXPECT_FALSE(upperLabel->gameObject().activeSelf());

    WalkTo({kBelowStairs, kLanding});
    // The prisoners released meanwhile are queuing below.
    const std::vector<prison::PrisonerView*> below =
        engine->activeScene().FindObjectsOfType<prison::PrisonerView>();
    ASSERT_FALSE(below.empty());
    const auto prisonersShown = [&below] {
        int shown = 0;
        for (const prison::PrisonerView* view : below) {
            EXPECT_EQ(view->CurrentFloorIndex, 0);
            shown += view->_head->activeSelf() ? 1 : 0;
        }
        return shown;
    };
    EXPECT_NEAR(player->transform().position().y, 4.0f, 0.05f);
    EXPECT_EQ(player->CurrentFloorIndex(), 1);
    EXPECT_FALSE(Drawn(ground));
    EXPECT_TRUE(Drawn(upper));
    EXPECT_GE(groundHidden, 1);
    EXPECT_FALSE(groundLabel->gameObject().activeSelf());
    EXPECT_TRUE(upperLabel->gameObject().activeSelf());
    EXPECT_EQ(prisonersShown(), 0);

    // Along the gallery nothing changes; back down the floors swap back.
    WalkTo({kUpperCorridor, kLanding});
    EXPECT_EQ(player->CurrentFloorIndex(), 1);
    WalkTo({kBelowStairs, {0.0f, -6.0f}});
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.05f);
    EXPECT_EQ(player->CurrentFloorIndex(), 0);
    EXPECT_TRUE(Drawn(ground));
    EXPECT_FALSE(Drawn(upper));
    EXPECT_TRUE(groundLabel->gameObject().activeSelf());
    EXPECT_FALSE(upperLabel->gameObject().activeSelf());
    EXPECT_EQ(prisonersShown(), static_cast<int>(below.size()));
}

TEST_F(FloorsInTheGame, HalfWayUpAndBackDownTheGuardStaysOnTheGroundFloor) {
    prison::RendererView& upper = View("UpperFloor");
    std::vector<int> floors;
    player->OnChangeFloorEvent.Subscribe([&](int floor) { floors.push_back(floor); });

    WalkTo({kBelowStairs, {0.0f, 0.5f}});
    EXPECT_GT(player->transform().position().y, 1.5f) << "on the flight, inside the boundary";
    EXPECT_TRUE(floors.empty());
    WalkTo({kBelowStairs});
    EXPECT_EQ(floors, std::vector<int>{0});
    EXPECT_EQ(player->CurrentFloorIndex(), 0);
    EXPECT_FALSE(Drawn(upper));
}

TEST_F(FloorsInTheGame, APrisonerJailedUpstairsWalksUpToItsBedAndIsSwitchedOffWhileTheGuardStaysBelow) {
    auto* reception = engine->activeScene().FindObjectOfType<prison::Reception>();
    ASSERT_NE(reception, nullptr);
    prison::Cell* cell = Find("PrisonCell9")->GetComponent<prison::Cell>();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->FloorIndex, 1);

    // The guard works the desk until the first prisoner is sent to its cell.
    WalkTo({{0.0f, -8.6f}});
    ASSERT_TRUE(RunUntil([&] { return reception->LastPrisoner() != nullptr; }, 40.0));
    prison::PrisonerAI* prisoner = reception->LastPrisoner();
    prison::PrisonerView* view = prisoner->PrisonerView.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentFloorIndex, 0);
    EXPECT_TRUE(view->_head->activeSelf());

    // Up the stairs: switched off as it leaves the boundary on top.
    ASSERT_TRUE(RunUntil(
        [&] {
            const prison::CellsBed* bed = prisoner->CurrentBed();
            if (bed == nullptr || bed->WaitPoint.Get() == nullptr) {
                return false;
            }
            const glm::vec3 gap = bed->WaitPoint->transform().position() - prisoner->transform().position();
            return bed->State() == prison::CellsBed::EState::Busy &&
                   glm::length(glm::vec2(gap.x, gap.z)) < 0.3f;
        },
        60.0))
        << "the prisoner never reached its bed upstairs";
    EXPECT_NEAR(prisoner->transform().position().y, 4.0f, 0.6f);
    EXPECT_EQ(player->CurrentFloorIndex(), 0);
    EXPECT_EQ(view->CurrentFloorIndex, 1);
    EXPECT_FALSE(view->_head->activeSelf());
    ASSERT_EQ(cell->Prisoners.size(), 1u);
    EXPECT_EQ(cell->Prisoners.front().Get(), prisoner);
}

} // namespace
