#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/level/MoneyManager.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"
#include "game/zones/SeparateTrigger.h"
#include "game/zones/ZoneVisuals.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace game_test {

// The player's stillness as a zone reads it, set by the test. Zones only read IsMoving, so a
// test can stand the player still or set it walking without any movement code.
class StubMovement : public prison::MovementInfo {
public:
    bool moving = false;
    bool IsMoving() const override { return moving; }
    glm::vec3 MoveDirection() const override { return moving ? glm::vec3(0, 0, 1) : glm::vec3(0); }
    void DisableMovement() override {}
    void EnableMovement() override {}
};

// An engine with a wallet in its container, a player (a body, a stub movement) placed by
// teleporting, and frames of 0.02 s, one physics tick each.
class ZoneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    ZoneFixture() {
        prison::RegisterZoneTemplates(engine);
        auto& walletObject = engine.persistentScene().CreateObject("MoneyManager");
        wallet = &walletObject.AddComponent<prison::MoneyManager>(0);
        engine.container().BindInstance<prison::MoneyManager>(*wallet);

        auto& body = scene().CreateObject("Player");
        body.transform().SetPosition(kFarAway);
        auto& capsule = body.AddComponent<engine::CapsuleCollider>(glm::vec3(0, 0.9f, 0), 0.35f, 1.8f);
        capsule.isCharacter = true;
        movement = &body.AddComponent<StubMovement>();
        player = &body.AddComponent<prison::Player>();
    }

    engine::Scene& scene() { return engine.activeScene(); }

    // Builds under a creation batch, so fields set by `build` are in place before creation.
    template <class F> void Build(F&& build) {
        engine.BeginCreationBatch(scene());
        build();
        engine.EndCreationBatch(scene());
    }

    // A trigger volume of `size` at `position`, with the SeparateTrigger zones listen to.
    prison::SeparateTrigger& AddVolume(const std::string& name, glm::vec3 position, glm::vec3 size) {
        auto& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>(glm::vec3(0, size.y * 0.5f, 0), size);
        return object.AddComponent<prison::SeparateTrigger>();
    }

    void Frames(int count) { engine.StepFrames(count, kFrame); }
    void Seconds(double seconds) { engine.StepSeconds(seconds, kFrame); }

    // Puts the player at `position` (moving or not) and runs a frame.
    void Place(glm::vec3 position, bool moving) {
        movement->moving = moving;
        player->transform().SetPosition(position);
        Frames(1);
    }
    void Leave() { Place(kFarAway, true); }

    static constexpr glm::vec3 kFarAway{100.0f, 0.0f, 100.0f};

    engine::Engine engine;
    prison::MoneyManager* wallet = nullptr;
    StubMovement* movement = nullptr;
    prison::Player* player = nullptr;
};

} // namespace game_test
