#pragma once

#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Joystick.h"
#include "game/level/MoneyManager.h"
#include "game/player/Player.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game_scene_test {

// The shipped game scene on an engine with saved data in memory. The player is steered only
// through the joystick's external input, as the keyboard and the gamepad do.
class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameSceneFixture() : GameSceneFixture(nullptr) {}
    // With `store` as the saved data (null keeps the engine's store in memory).
    explicit GameSceneFixture(std::unique_ptr<engine::PrefsStore> store) {
        if (store != nullptr) {
            engine.SetPrefs(std::move(store));
        }
        auto level = content::ReadGameLevel(std::string(WARDEN_SOURCE_DIR) + "/assets/levels/prison.json");
        EXPECT_TRUE(level.ok());
        content::RegisterScenes(engine, std::make_shared<const prison::Level>(std::move(level.value())));
        engine.LoadScene(content::kGameScene);
        engine.StepFrames(2, kFrame);
        joystick = engine.activeScene().container().Resolve<engine::Joystick>();
        player = engine.activeScene().container().Resolve<prison::Player>();
        wallet = engine.container().Resolve<prison::MoneyManager>();
    }

    // Walks toward `target` (x, z) with the stick until within `within` metres or out of time;
    // true when it got there. The follow camera looks along +z, so the stick's axes are the
    // world's x and z.
    bool WalkTo(glm::vec2 target, float within = 0.2f, double seconds = 20.0) {
        for (double t = 0; t < seconds; t += kFrame) {
            const glm::vec3 at = player->transform().position();
            const glm::vec2 gap = target - glm::vec2(at.x, at.z);
            if (glm::length(gap) < within) {
                joystick->SetExternalInput(glm::vec2(0.0f));
                return true;
            }
            joystick->SetExternalInput(glm::normalize(gap) * std::min(1.0f, 0.4f + glm::length(gap)));
            engine.StepFrames(1, kFrame);
        }
        joystick->SetExternalInput(glm::vec2(0.0f));
        return false;
    }

    void Stand(double seconds) {
        joystick->SetExternalInput(glm::vec2(0.0f));
        engine.StepSeconds(seconds, kFrame);
    }

    template <class T> T* Find(const std::string& name) {
        T* found = nullptr;
        for (const auto& root : engine.activeScene().roots()) {
            root->VisitSubtree(true, [&](const engine::GameObject& o) {
                if (o.name() == name) {
                    found = o.GetComponent<T>();
                }
                return found == nullptr;
            });
            if (found != nullptr) {
                break;
            }
        }
        return found;
    }

    engine::GameObject* FindObject(const std::string& name) {
        engine::GameObject* found = nullptr;
        for (const auto& root : engine.activeScene().roots()) {
            root->VisitSubtree(true, [&](const engine::GameObject& o) {
                if (o.name() == name) {
                    found = const_cast<engine::GameObject*>(&o);
                }
                return found == nullptr;
            });
            if (found != nullptr) {
                break;
            }
        }
        return found;
    }

    engine::Engine engine;
    engine::Joystick* joystick = nullptr;
    prison::Player* player = nullptr;
    prison::MoneyManager* wallet = nullptr;
};

} // namespace game_scene_test
