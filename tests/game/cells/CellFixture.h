/*
 * Builds prison cells by hand for the tests, on top of the zone fixture's engine, wallet and
 * player. The constructor binds the registry, the player and the interface manager in the scene's
 * container, so they are in place before a test makes a cell. MakeCell then assembles a cell
 * inside one creation batch: its components, wired fields, trigger volumes and entry in the
 * registry. It hands back plain pointers into the scene, through which tests change states
 * directly, while StandAt moves the player into an object's zone and runs a frame.
 */
#pragma once

#include "../GameTestFixture.h"
#include "engine/camera/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/ParticleSystem.h"
#include "game/cells/Cell.h"
#include "game/cells/CellContentView.h"
#include "game/cells/CellObject_Crack.h"
#include "game/cells/CellObject_Window.h"
#include "game/cells/CellsBed.h"
#include "game/level/PrisonInfo.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/WidgetTemplates.h"
#include "game/zones/LevelByUpgrades.h"

#include <string>
#include <vector>

namespace cell_test {

// A scene with the interface manager and the registry bound, and cells built by hand: a room
// volume, a door point, one content object per level holding its beds (2, 3, 4, ...), a window
// and a crack with their zones, as the level builds them.
class CellFixture : public game_test::ZoneFixture {
protected:
    // The base constructor has already made the player, so it can be bound here. The interface
    // manager is bound last because its pointer is only set inside the batch.
    CellFixture() {
        prison::RegisterWidgetTemplates(engine);
        auto& cameraObject = scene().CreateObject("Main Camera");
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetMain(true);
        camera.SetViewportSize(1080, 1920);
        auto& levelObject = scene().CreateObject("Prison");
        prisonInfo = &levelObject.AddComponent<prison::PrisonInfo>();
        scene().container().BindInstance<prison::PrisonInfo>(*prisonInfo);
        scene().container().BindInstance<prison::Player>(*player);
        Build([&] { uiManager = &prison::BuildUIManager(scene()); });
        scene().container().BindInstance<prison::UIManager>(*uiManager);
    }

    // Pointers into the scene, which owns the objects; copying a MadeCell copies no cell. The
    // contents are in level order, one furnishing per level.
    struct MadeCell {
        prison::Cell* cell = nullptr;
        prison::LevelByUpgrades* level = nullptr;
        prison::CellContentView* view = nullptr;
        prison::CellObject_Window* window = nullptr;
        prison::CellObject_Crack* crack = nullptr;
        std::vector<engine::GameObject*> contents;
    };

    // The position is in the parent's space, unlike the one AddVolume takes.
    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name, glm::vec3 at) {
        engine::GameObject& child = parent.scene().CreateObject(name, &parent);
        child.transform().SetLocalPosition(at);
        return child;
    }

    // AddVolume places in world space, so `at` is turned into a world point first and the parent
    // set after. The parent must already stand where it belongs: a zone at (0, 0, 0) under a
    // window at (-2.4, 0, 0) of a cell at (10, 0, 0) is created at (7.6, 0, 0).
    prison::SeparateTrigger& ChildVolume(engine::GameObject& parent, const std::string& name, glm::vec3 at,
                                         glm::vec3 size) {
        prison::SeparateTrigger& volume = AddVolume(name, parent.transform().TransformPoint(at), size);
        volume.gameObject().SetParent(&parent);
        return volume;
    }

    // Builds (inside its own creation batch unless `inBatch`) a cell at `at` with `levels`
    // furnishings; level l has l + 2 beds.
    MadeCell MakeCell(const std::string& name, glm::vec3 at, int levels = 3,
                      std::vector<prison::UpgradeZone*> zones = {}, bool active = true) {
        MadeCell made;
        Build([&] {
            // The name also keys the cell's saved state, as in PrisonCell1_savedState, so cells
            // made in one test need different names.
            auto& root = scene().CreateObject(name, &prisonInfo->gameObject());
            root.transform().SetPosition(at);
            made.level = &root.AddComponent<prison::LevelByUpgrades>();
            for (prison::UpgradeZone* zone : zones) {
                made.level->_upgradesZones.emplace_back(zone);
            }
            made.view = &root.AddComponent<prison::CellContentView>();
            made.view->_roomLevel = made.level;
            made.cell = &root.AddComponent<prison::Cell>();
            made.cell->SetRoomTrigger(
                &ChildVolume(root, name + " Room", glm::vec3(0), glm::vec3(5.8f, 3.0f, 6.7f)));
            // The room reaches 2.9 to each side of its centre along x, so this point lies 0.9
            // outside it.
            made.cell->_waitPoint = &Child(root, "WaitPoint", glm::vec3(3.8f, 0, 0));
            made.cell->_cellContentView = made.view;
            for (int l = 0; l < levels; ++l) {
                engine::GameObject& content = Child(root, "Level " + std::to_string(l + 1), glm::vec3(0));
                for (int b = 0; b < l + 2; ++b) {
                    // Beds stand in a row 1.2 apart: the four of the third level at z -2.4, -1.2,
                    // 0 and 1.2.
                    engine::GameObject& bedObject =
                        Child(content, "Bed " + std::to_string(b), glm::vec3(-1.85f, 0, -2.4f + 1.2f * b));
                    auto& bed = bedObject.AddComponent<prison::CellsBed>();
                    bed._freeState = &Child(bedObject, "Free", glm::vec3(0));
                    bed._busyState = &Child(bedObject, "Busy", glm::vec3(0));
                    bed.WaitPoint = &Child(bedObject, "WaitPoint", glm::vec3(1.45f, 0, 0));
                    bed._layingPoint = &Child(bedObject, "LayingPoint", glm::vec3(0, 0.5f, 0));
                }
                made.view->_contents.emplace_back(&content);
                made.contents.push_back(&content);
            }
            engine::GameObject& windowObject = Child(root, "Window", glm::vec3(-2.4f, 0, 0));
            made.window = &windowObject.AddComponent<prison::CellObject_Window>();
            made.window->Type = prison::ECellObjectType::Window;
            made.window->SetTriggerZone(
                &ChildVolume(windowObject, name + " Window Zone", glm::vec3(0), glm::vec3(1.4f, 2.0f, 1.2f)));
            for (int i = 0; i < 3; ++i) {
                made.window->_objects.emplace_back(
                    &Child(windowObject, "Part " + std::to_string(i), glm::vec3(0)));
            }
            // Neither looping nor started on creation, so a playing system shows that a break
            // started it.
            made.window->_showParticle = &windowObject.AddComponent<engine::ParticleSystem>(
                engine::ParticleEmitterDef{.looping = false, .playOnCreate = false});

            engine::GameObject& crackObject = Child(root, "Crack", glm::vec3(0.4f, 0, -2.9f));
            made.crack = &crackObject.AddComponent<prison::CellObject_Crack>();
            made.crack->Type = prison::ECellObjectType::Crack;
            // This zone covers x -0.2 to 1.0 and the window's x -3.1 to -1.7, so a player standing
            // at one does not touch the other.
            made.crack->SetTriggerZone(
                &ChildVolume(crackObject, name + " Crack Zone", glm::vec3(0), glm::vec3(1.2f, 2.0f, 1.0f)));
            made.crack->_crackDecal = &Child(crackObject, "Decal", glm::vec3(0))
                                           .AddComponent<engine::DecalProjector>(glm::vec3(1.0f), nullptr);
            prisonInfo->_cells.emplace_back(made.cell);
            // Switched off only after it has joined the registry, so an inactive cell is still
            // listed there.
            if (!active) {
                root.SetActive(false);
            }
        });
        return made;
    }

    // The player standing still (or walking) at `object`'s zone.
    void StandAt(const prison::CellObjectBase& object, bool moving = false) {
        Place(object.TriggerZone()->transform().position(), moving);
    }

    // Reads x alone, enough for parts that scale evenly.
    static float Scale(const engine::GameObject* part) { return part->transform().localScale().x; }

    prison::PrisonInfo* prisonInfo = nullptr;
    prison::UIManager* uiManager = nullptr;
};

} // namespace cell_test
