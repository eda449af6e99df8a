/*
 * Gives the prisoner tests a floor to walk on, and prisoners and kitchens wired by hand, so that a
 * test can reach each component directly. The constructor builds the navigation mesh before there
 * is an agent; MakePrisoner and MakeKitchen then create their objects inside Build and fill in the
 * references the components hold to one another. What they return points into the scene and owns
 * nothing. Tests move time on with StepUntil when they wait for an outcome whose exact frame they
 * don't know.
 */
#pragma once

#include "../cells/CellFixture.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/LineRenderer.h"
#include "game/presentation/CharacterAnimationGraph.h"
#include "game/prisoners/Handcuffs.h"
#include "game/prisoners/KitchenInteractZone.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerAnimatorController.h"
#include "game/prisoners/PrisonerInventory.h"
#include "game/prisoners/PrisonerStateNew.h"
#include "game/prisoners/PrisonerView.h"

#include <string>

namespace prisoner_test {

// The cells' scene on a walkable floor (x, z from -20 to 40), with prisoners made by hand as the
// templates make them (minus the figure): an agent, the character graph, a body collider child,
// outfits, a head, the overalls bundle, one handcuffs chain and the sleeping effect.
class PrisonerFixture : public cell_test::CellFixture {
protected:
    PrisonerFixture() {
        engine::NavMeshGeometry floor;
        // The floor is 60 m by 60 m. Points a test sends prisoners to, such as an exit at (30, 0,
        // 30), have to lie on it, or there is no mesh to walk on.
        floor.AddQuad({-20, 0, -20}, {40, 0, -20}, {40, 0, 40}, {-20, 0, 40});
        EXPECT_TRUE(engine.System<engine::NavigationSystem>().BuildNavMesh(floor).ok());
    }

    // Plain pointers to the parts of one prisoner, null until MakePrisoner sets them. They are not
    // cleared when the object is destroyed, so a test that waits for that takes an engine::Ref
    // beforehand.
    struct MadePrisoner {
        prison::PrisonerAI* ai = nullptr;
        prison::PrisonerStateNew* state = nullptr;
        prison::PrisonerView* view = nullptr;
        prison::PrisonerInventory* inventory = nullptr;
        prison::Handcuffs* handcuffs = nullptr;
        engine::Animator* animator = nullptr;
        engine::ParticleSystem* sleep = nullptr;
        engine::Collider* body = nullptr;
        engine::GameObject* overalls = nullptr;
    };

    MadePrisoner MakePrisoner(const std::string& name, glm::vec3 at) {
        MadePrisoner made;
        Build([&] {
            engine::GameObject& root = scene().CreateObject(name);
            root.transform().SetPosition(at);
            engine::NavAgentDef def;
            // The tests' time limits rest on these values: the 8 m from the usual starting point
            // to a cell at the origin take about 2.3 s at full speed, well within the 10 s
            // allowed.
            def.speed = 3.5f;
            def.acceleration = 16.0f;
            def.stoppingDistance = 0.1f;
            def.radius = 0.35f;
            root.AddComponent<engine::NavAgent>(def);
            made.animator = &root.AddComponent<engine::Animator>();
            made.animator->SetGraph(prison::MakeCharacterAnimationGraph());
            auto& body = Child(root, "Body", glm::vec3(0));
            // The centre at 0.9 is half the height of 1.8, so the capsule stands on the floor. Its
            // radius equals the agent's.
            auto& capsule = body.AddComponent<engine::CapsuleCollider>(glm::vec3(0, 0.9f, 0), 0.35f, 1.8f);
            capsule.isCharacter = true;
            made.body = &capsule;

            made.view = &root.AddComponent<prison::PrisonerView>();
            made.view->_clothing = &Child(root, "Clothing", glm::vec3(0));
            // The outfits start hidden, so an active one was put on by the view. PrisonerAgentTest
            // counts on there being three; changing the number means changing its index check too.
            for (int i = 0; i < 3; ++i) {
                engine::GameObject& outfit = Child(root, "PrisonClothes " + std::to_string(i), glm::vec3(0));
                outfit.SetActive(false);
                made.view->_prisonerClothes.emplace_back(&outfit);
            }
            made.view->_head = &Child(root, "Head", glm::vec3(0, 1.6f, 0));
            made.view->_headAccessories.emplace_back(&Child(*made.view->_head, "Cap", glm::vec3(0)));
            engine::GameObject& plate = Child(root, "NumberPlate", glm::vec3(0, 1.2f, 0.1f));
            plate.SetActive(false);
            made.view->_others.emplace_back(&plate);

            made.inventory = &root.AddComponent<prison::PrisonerInventory>();
            made.overalls = &Child(root, "Overalls", glm::vec3(0, 1.0f, 0.4f));
            made.inventory->_prisonerOveralls = made.overalls;

            engine::GameObject& chain = Child(root, "Handcuffs", glm::vec3(0));
            // The line sits on the same object as the Handcuffs, where the tests look it up. The
            // wrists are children of the prisoner instead, so hiding them is a separate step from
            // hiding the chain.
            chain.AddComponent<engine::LineRenderer>();
            made.handcuffs = &chain.AddComponent<prison::Handcuffs>();
            made.handcuffs->_startPoint = &Child(root, "LeftWrist", glm::vec3(-0.1f, 1.0f, 0.3f));
            made.handcuffs->_endPoint = &Child(root, "RightWrist", glm::vec3(0.1f, 1.0f, 0.3f));

            engine::GameObject& sleep = Child(root, "SleepEffect", glm::vec3(0, 1, 0));
            // With the effect off at creation, a playing effect means that the prisoner's code
            // started it.
            made.sleep = &sleep.AddComponent<engine::ParticleSystem>(
                engine::ParticleEmitterDef{.playOnCreate = false});

            root.AddComponent<prison::PrisonerAnimatorController>();
            made.state = &root.AddComponent<prison::PrisonerStateNew>();
            // The AI comes last, when the view, inventory, handcuffs and effect it refers to have
            // been made, and its references are filled in within the same Build call.
            made.ai = &root.AddComponent<prison::PrisonerAI>();
            made.ai->PrisonerView = made.view;
            made.ai->_collider = &capsule;
            made.ai->_handcuffs.emplace_back(made.handcuffs);
            made.ai->_sleepParticle = made.sleep;
            made.ai->_inventory = made.inventory;
            made.ai->GuardianPoint = &Child(root, "GuardianPoint", glm::vec3(0, 0, -1.1f));
        });
        return made;
    }

    // A kitchen counter at `at` with `places` order points and its wait point 2 m to the east;
    // without an upgrade zone it serves by itself (as a hired worker does).
    prison::KitchenInteractZone& MakeKitchen(const std::string& name, glm::vec3 at, int places) {
        prison::KitchenInteractZone* zone = nullptr;
        Build([&] {
            engine::GameObject& root = scene().CreateObject(name, &prisonInfo->gameObject());
            root.transform().SetPosition(at);
            zone = &root.AddComponent<prison::KitchenInteractZone>();
            zone->_interactDuraction = 0.5f;
            zone->_closeViewTemplate = prison::widget_templates::kClosedBadge;
            zone->SetTriggerZone(
                &ChildVolume(root, name + " Zone", glm::vec3(0, 0, -3), glm::vec3(1.5f, 2, 1.5f)));
            // The order points lie 1 m apart, beginning 1 m north of the counter, so two places
            // are at z + 1 and z + 2. Their number is the room the zone has for prisoners.
            for (int i = 0; i < places; ++i) {
                zone->_orderPoints.emplace_back(&Child(root, "OrderPoint " + std::to_string(i),
                                                       glm::vec3(0, 0, 1.0f + static_cast<float>(i))));
            }
            zone->WaitPoint = &Child(root, "WaitPoint", glm::vec3(2, 0, 2));
            // Prisoners are not handed the kitchen; it is registered here with the prison, and
            // tests then call GoToQueue without naming a zone.
            prisonInfo->_prisonerInteractZone.emplace_back(zone);
        });
        return *zone;
    }

    bool Param(const MadePrisoner& p, const char* name) const { return p.animator->GetBool(name); }

    // Steps frames until `done` holds or `seconds` have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        // The cast rounds down, so one frame is added to cover the whole time; even 0 seconds
        // steps one frame if the condition doesn't hold yet.
        const int frames = static_cast<int>(seconds / kFrame) + 1;
        for (int i = 0; i < frames; ++i) {
            // Checked before stepping, so a condition that already holds costs no time. The check
            // after the loop covers the last frame. The condition runs many times, so a side
            // effect in it must bear repeating.
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
};

} // namespace prisoner_test
