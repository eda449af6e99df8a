// The camera rig on a small prison: two corridor volumes with cell volumes inside them, a
// gallery volume, and left and right cell cameras whose default offsets differ (so a mirrored
// offset cannot pass for the side's own). The player is teleported; one physics tick per frame.

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraSideTrigger.h"
#include "tests/game/GameTestFixture.h"
#include "tests/game/presentation/ECameraPrinter.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

using prison::ECamera;

constexpr glm::vec3 kLeftCellOffset{4.0f, 10.0f, -7.0f};
constexpr glm::vec3 kRightCellOffset{-6.0f, 9.0f, -5.0f};

// Points of the fixture's plan (ground level).
constexpr glm::vec3 kLeftCorridor{-7.5f, 0.0f, 11.5f};
constexpr glm::vec3 kRightCorridor{7.5f, 0.0f, 11.5f};
constexpr glm::vec3 kLeftCorridorRightCell{-3.0f, 0.0f, 11.5f};
constexpr glm::vec3 kLeftCorridorLeftCell{-12.0f, 0.0f, 11.5f};
constexpr glm::vec3 kRightCorridorLeftCell{3.0f, 0.0f, 11.5f};
constexpr glm::vec3 kRightCorridorRightCell{12.0f, 0.0f, 11.5f};
constexpr glm::vec3 kDisabledCell{-3.0f, 0.0f, 18.5f};

class CameraRigTest : public game_test::ZoneFixture {
protected:
    CameraRigTest() {
        engine.container().BindInstance<prison::Player>(*player);
        Build([&] {
            engine::GameObject& rigObject = scene().CreateObject("CameraRig");
            for (std::size_t i = 0; i < views.size(); ++i) {
                engine::GameObject& object = scene().CreateObject("View " + std::to_string(i), &rigObject);
                views[i] = &object.AddComponent<engine::VirtualCamera>();
            }
            views[1]->followOffset().offset = kRightCellOffset;
            views[2]->followOffset().offset = kLeftCellOffset;
            focus = &scene().CreateObject("Focus", &rigObject).AddComponent<engine::VirtualCamera>();
            rig = &rigObject.AddComponent<prison::CameraManager>();
            rig->_defaultVC = views[0];
            rig->_rightCellVC = views[1];
            rig->_leftCellVC = views[2];
            rig->_leftCorridorVC = views[3];
            rig->_rightCorridorVC = views[4];
            rig->_leftCellDefaultVC = views[5];
            rig->_rightCellDefaultVC = views[6];
            rig->_focusVC = focus;
            engine.container().BindInstance<prison::CameraManager>(*rig);

            // Corridor volumes enclose their cells; a gallery volume overlaps the right corridor's
            // north end.
            AddCameraVolume({-7.5f, 0, 15}, {15, 3.5f, 14}, ECamera::LeftCorridor);
            AddCameraVolume({7.5f, 0, 15}, {15, 3.5f, 14}, ECamera::RightCorridor);
            AddCameraVolume(kLeftCorridorRightCell, {5.8f, 3, 6.7f}, ECamera::RightSide);
            AddCameraVolume(kLeftCorridorLeftCell, {5.8f, 3, 6.7f}, ECamera::LeftSide);
            AddCameraVolume(kRightCorridorLeftCell, {5.8f, 3, 6.7f}, ECamera::LeftSide);
            AddCameraVolume(kRightCorridorRightCell, {5.8f, 3, 6.7f}, ECamera::RightSide);
            AddCameraVolume(kDisabledCell, {5.8f, 3, 6.7f}, ECamera::RightSide, true);
            AddCameraVolume({7.5f, 0, 26}, {15, 3.5f, 14}, ECamera::RightCellDefault);
        });
    }

    void AddCameraVolume(glm::vec3 position, glm::vec3 size, ECamera view, bool disable = false) {
        prison::SeparateTrigger& volume = AddVolume("Volume", position, size);
        volume.playerOnly = true;
        auto& trigger = volume.gameObject().AddComponent<prison::CameraSideTrigger>();
        trigger._separateTrigger = &volume;
        trigger._cameraSide = view;
        trigger._disable = disable;
    }

    void Go(glm::vec3 position) { Place(position, true); }

    // The one active view camera, or null when none or more than one is active.
    engine::VirtualCamera* ActiveView() const {
        engine::VirtualCamera* active = nullptr;
        for (engine::VirtualCamera* view : views) {
            if (view->gameObject().activeSelf()) {
                if (active != nullptr) {
                    return nullptr;
                }
                active = view;
            }
        }
        return active;
    }

    void ExpectView(ECamera expected, const std::string& where) {
        EXPECT_EQ(rig->currentCamera(), expected) << where;
        EXPECT_EQ(ActiveView(), rig->CameraFor(expected)) << where << ": exactly that view camera is active";
    }

    std::array<engine::VirtualCamera*, 7> views{};
    engine::VirtualCamera* focus = nullptr;
    prison::CameraManager* rig = nullptr;
};

TEST_F(CameraRigTest, StartsOnDefaultWithEveryViewFollowingAndLookingAtThePlayerAndTheFocusOff) {
    ExpectView(ECamera::Default, "at start");
    for (engine::VirtualCamera* view : views) {
        EXPECT_EQ(view->follow(), &player->gameObject());
        EXPECT_EQ(view->lookAt(), &player->gameObject());
    }
    EXPECT_FALSE(focus->gameObject().activeSelf());
}

// A cell view takes the side's own default offset after the right corridor, and the other side's
// default with x negated after the left one. Leaving the cell brings the corridor's view back, and
// leaving the corridor gives Default. The cases run in order on one rig, so each must reset what
// the one before it left.
TEST_F(CameraRigTest, ACellViewsOffsetDependsOnTheCorridorLastEntered) {
    struct Case {
        const char* name;
        glm::vec3 corridor;
        ECamera corridorView;
        glm::vec3 cell;
        ECamera cellView;
        glm::vec3 offset;
    };
    const Case cases[] = {
        {"left corridor, right-side cell",
         kLeftCorridor,
         ECamera::LeftCorridor,
         kLeftCorridorRightCell,
         ECamera::RightSide,
         {-kLeftCellOffset.x, kLeftCellOffset.y, kLeftCellOffset.z}},
        {"right corridor, right-side cell", kRightCorridor, ECamera::RightCorridor, kRightCorridorRightCell,
         ECamera::RightSide, kRightCellOffset},
        {"right corridor, left-side cell", kRightCorridor, ECamera::RightCorridor, kRightCorridorLeftCell,
         ECamera::LeftSide, kLeftCellOffset},
        {"left corridor, left-side cell",
         kLeftCorridor,
         ECamera::LeftCorridor,
         kLeftCorridorLeftCell,
         ECamera::LeftSide,
         {-kRightCellOffset.x, kRightCellOffset.y, kRightCellOffset.z}},
    };
    for (const Case& c : cases) {
        Go(c.corridor);
        ExpectView(c.corridorView, std::string(c.name) + ": corridor");
        Go(c.cell);
        ExpectView(c.cellView, std::string(c.name) + ": cell");
        EXPECT_EQ(rig->CameraFor(c.cellView)->followOffset().offset, c.offset) << c.name;
        EXPECT_EQ(rig->prevCamera(), c.corridorView) << c.name;
        Go(c.corridor);
        ExpectView(c.corridorView, std::string(c.name) + ": back in the corridor");
        Leave();
        ExpectView(ECamera::Default, std::string(c.name) + ": out of the corridor");
    }
}

TEST_F(CameraRigTest, LeavingANonCellVolumeGivesDefaultEvenWhenAnotherVolumeSelectedTheViewBefore) {
    Go({7.5f, 0, 30});
    ExpectView(ECamera::RightCellDefault, "gallery");
    Go({7.5f, 0, 20.5f}); // where the corridor and the gallery overlap
    ExpectView(ECamera::RightCorridor, "corridor");
    Go({7.5f, 0, 30});
    ExpectView(ECamera::Default, "left the corridor for the gallery");
}

// A disabled volume ignores the way in and the way out (a cell volume's way out would otherwise
// bring back the view remembered before it, Default here). Camera volumes hear only the player:
// a prisoner's body leaving the cell the player stands in changes nothing.
TEST_F(CameraRigTest, DisabledVolumesAndOtherCharactersNeverSwitchTheView) {
    Go(kLeftCorridor);
    Go(kDisabledCell);
    ExpectView(ECamera::LeftCorridor, "in the disabled cell");
    Go(kLeftCorridor);
    ExpectView(ECamera::LeftCorridor, "out of the disabled cell");

    Go(kLeftCorridorRightCell);
    ExpectView(ECamera::RightSide, "in the cell");
    engine::GameObject& prisoner = scene().CreateObject("Prisoner");
    prisoner.transform().SetPosition(kLeftCorridorRightCell + glm::vec3(-1, 0, 1));
    prisoner.AddComponent<engine::CapsuleCollider>(glm::vec3(0, 0.9f, 0), 0.35f, 1.8f).isCharacter = true;
    Frames(2);
    prisoner.transform().SetPosition(kFarAway + glm::vec3(5, 0, 0));
    Frames(2);
    ExpectView(ECamera::RightSide, "after a prisoner walked in and out");
}

} // namespace
