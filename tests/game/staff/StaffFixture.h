/*
 * Builds helpers, porters, guardians and item sources for the staff tests on top of the prisoners'
 * scene. MakeStaff creates the common body, and each role's maker passes it a callback that adds
 * and wires the role's components. The result is a struct of plain pointers into the scene,
 * through which tests read state and, with LevelUp, raise the level. Item templates are registered
 * in the constructor, so derived fixtures can create items by name from their own constructors on.
 */
#pragma once

#include "../prisoners/PrisonerFixture.h"
#include "game/player/Item.h"
#include "game/player/ItemGiver.h"
#include "game/presentation/RendererView.h"
#include "game/staff/GuardianAI.h"
#include "game/staff/GuardianAnimationController.h"
#include "game/staff/HelperAI.h"
#include "game/staff/HelperAnimatorController.h"
#include "game/staff/HelperInventory.h"
#include "game/staff/PorterAI.h"
#include "game/staff/PorterInventory.h"
#include "game/zones/UpgradeZone.h"

#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace staff_test {

inline constexpr const char* kFoodTemplate = "TestFood";
inline constexpr const char* kKitTemplate = "TestKit";

// The prisoners' scene with staff made by hand as the templates make them (minus the figure): an
// agent, the character graph and the animator controller, plus each role's own parts. Each staff
// member's level comes from a LevelByUpgrades over `levelZones` upgrade zones (unpaid).
class StaffFixture : public prisoner_test::PrisonerFixture {
protected:
    StaffFixture() {
        engine.RegisterTemplate(kFoodTemplate, [](engine::GameObject& root) {
            // The second argument is the height the item takes up in a carried stack, here 0.3.
            root.AddComponent<prison::Item>(prison::EItemType::Food, 0.3f);
        });
        engine.RegisterTemplate(kKitTemplate, [](engine::GameObject& root) {
            root.AddComponent<prison::Item>(prison::EItemType::FirstAidKit, 0.35f);
        });
    }

    // Handles to objects that live in the scene; copying the struct copies pointers, not staff.
    // The zones are kept in the order they get paid.
    struct Staff {
        engine::GameObject* root = nullptr;
        engine::NavAgent* agent = nullptr;
        engine::Animator* animator = nullptr;
        prison::LevelByUpgrades* level = nullptr;
        std::vector<prison::UpgradeZone*> zones;
    };

    // Pays the next unpaid upgrade zone of `staff` (its level goes up by one).
    static void LevelUp(Staff& staff) {
        // Pays one zone per call, the first whose money isn't all taken, and does nothing once
        // none is left.
        for (prison::UpgradeZone* zone : staff.zones) {
            if (!zone->AllMoneyTaken()) {
                zone->Buy();
                // The event is raised by hand after Buy, since no player stands in the zone to pay
                // it off; the return then keeps the call to a single level.
                zone->OnMoneyTaken.Raise();
                return;
            }
        }
    }

    // The common body; `addRole` adds the role's components (inside the same creation batch).
    template <class F> Staff MakeStaff(const std::string& name, glm::vec3 at, int levelZones, F&& addRole) {
        Staff made;
        // Zones, group, body and role parts share one Build call, so the fields set after
        // AddComponent, such as _stats, are filled in before the batch ends.
        Build([&] {
            for (int i = 0; i < levelZones; ++i) {
                auto& zoneObject = scene().CreateObject(name + " UpgradeZone_" + std::to_string(i));
                // Keeps the zones away from the area where staff, cells and player move about.
                zoneObject.transform().SetPosition(kFarAway);
                auto& zone = zoneObject.AddComponent<prison::UpgradeZone>();
                zone.DefaultCost = 10;
                made.zones.push_back(&zone);
            }
            auto& group = scene().CreateObject(name + " Staff");
            made.level = &group.AddComponent<prison::LevelByUpgrades>();
            for (prison::UpgradeZone* zone : made.zones) {
                // Same order as made.zones, so LevelUp pays the zones in the order the level
                // component lists them.
                made.level->_upgradesZones.emplace_back(zone);
            }
            // The body hangs below the group that holds the level, so switching the group off
            // hides the staff member but leaves its own active flag alone.
            engine::GameObject& root = scene().CreateObject(name, &group);
            root.transform().SetPosition(at);
            made.root = &root;
            engine::NavAgentDef def;
            // A starting value: a helper's speed, for example, follows the row for its level once
            // frames run.
            def.speed = 3.0f;
            def.acceleration = 16.0f;
            def.stoppingDistance = 0.2f;
            def.radius = 0.35f;
            made.agent = &root.AddComponent<engine::NavAgent>(def);
            made.animator = &root.AddComponent<engine::Animator>();
            made.animator->SetGraph(prison::MakeCharacterAnimationGraph());
            addRole(root, *made.level);
        });
        return made;
    }

    struct Helper : Staff {
        prison::HelperAI* ai = nullptr;
        engine::GameObject* package = nullptr;
    };

    // The order of `cells` matters, as the helper serves equally suitable cells in list order.
    // Each stats row is a speed and a repair factor, and `levelZones` is the highest level that
    // can be reached.
    Helper MakeHelper(glm::vec3 at, std::vector<prison::Cell*> cells,
                      std::vector<prison::HelperAI::StatsByLevel> stats = {{3.0f, 1.0f}},
                      int levelZones = 0) {
        Helper made;
        // The callback fills made.ai and made.package while MakeStaff runs, and the assignment
        // afterwards writes only the Staff part, so those pointers survive it. Anything the
        // callback wrote to a Staff member would be overwritten.
        static_cast<Staff&>(made) = MakeStaff(
            "Helper", at, levelZones, [&](engine::GameObject& root, prison::LevelByUpgrades& level) {
                root.AddComponent<prison::HelperAnimatorController>();
                auto& inventory = root.AddComponent<prison::HelperInventory>();
                made.package = &Child(root, "Toolbox", glm::vec3(0.3f, 0.8f, 0));
                inventory._package = made.package;
                made.ai = &root.AddComponent<prison::HelperAI>();
                made.ai->_inventory = &inventory;
                made.ai->_levelByUpgrades = &level;
                made.ai->_stats = stats;
                for (prison::Cell* cell : cells) {
                    made.ai->_cells.emplace_back(cell);
                }
            });
        return made;
    }

    struct Porter : Staff {
        prison::PorterAI* ai = nullptr;
        prison::PorterInventory* inventory = nullptr;
        prison::RendererView* view = nullptr;
    };

    // Each stats row is a speed and the number of items the stack holds. The porter keeps the
    // giver's address, so the giver has to exist first and stay alive as long as the porter uses
    // it.
    Porter MakePorter(glm::vec3 at, prison::ItemGiver& giver,
                      std::vector<prison::PorterAI::StatsByLevel> stats = {{3.0f, 2}}, int levelZones = 0) {
        Porter made;
        static_cast<Staff&>(made) = MakeStaff(
            "Porter", at, levelZones, [&](engine::GameObject& root, prison::LevelByUpgrades& level) {
                // Porters share the helper's animator controller; there is no separate one for
                // them.
                root.AddComponent<prison::HelperAnimatorController>();
                made.view = &root.AddComponent<prison::RendererView>();
                made.inventory = &root.AddComponent<prison::PorterInventory>();
                // Carried items become children of this object, so their local heights count from
                // 1.0 above the porter's origin.
                made.inventory->_itemsContainer = &Child(root, "Stack", glm::vec3(0, 1.0f, 0.45f));
                made.ai = &root.AddComponent<prison::PorterAI>();
                made.ai->_itemGiver = &giver;
                made.ai->_levelByUpgrades = &level;
                made.ai->_stats = stats;
                made.ai->_prisonInfo = prisonInfo;
            });
        return made;
    }

    struct Guardian : Staff {
        prison::GuardianAI* ai = nullptr;
        prison::GuardianAnimationController* controller = nullptr;
    };

    Guardian MakeGuardian(glm::vec3 at) {
        Guardian made;
        // No upgrade zones and a single row holding one value, so a guardian stays at level 0. As
        // with the other makers, only the Staff part is assigned here.
        static_cast<Staff&>(made) =
            MakeStaff("Guardian", at, 0, [&](engine::GameObject& root, prison::LevelByUpgrades& level) {
                made.controller = &root.AddComponent<prison::GuardianAnimationController>();
                made.ai = &root.AddComponent<prison::GuardianAI>();
                made.ai->_levelByUpgrades = &level;
                made.ai->_stats = {{3.0f}};
                made.ai->_prisonInfo = prisonInfo;
            });
        return made;
    }

    // An item source at `at` with its zone and a spawn point above it.
    prison::ItemGiver& MakeGiver(const std::string& itemTemplate, prison::EItemType type, glm::vec3 at) {
        // Set inside the callback, which Build has to run before it returns, because the pointer
        // is dereferenced right after.
        prison::ItemGiver* giver = nullptr;
        Build([&] {
            auto& root = scene().CreateObject("Giver " + itemTemplate);
            root.transform().SetPosition(at);
            giver = &root.AddComponent<prison::ItemGiver>(itemTemplate, type);
            // The zone is centred on the giver and 1.4 wide, so it reaches 0.7 to each side of
            // `at`.
            giver->SetTriggerZone(&ChildVolume(root, "Giver Zone", glm::vec3(0), glm::vec3(1.4f, 2, 1.4f)));
            giver->SetItemSpawnPoint(Child(root, "SpawnPoint", glm::vec3(0, 1.2f, 0)));
        });
        return *giver;
    }

    static float Distance(const engine::GameObject& object, glm::vec3 to) {
        // Measured in all three dimensions, so a difference in height counts towards the limits
        // the tests use.
        return glm::distance(object.transform().position(), to);
    }
};

} // namespace staff_test
