#pragma once

#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Joystick.h"
#include "game/level/MoneyManager.h"
#include "game/player/Player.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace played_game {

// The stick's direction that walks the guard along the ground direction `direction` (x, z) as
// the screen shows it: the walk is relative to the camera (its right and its forward, seen from
// above), so a camera turned toward a cell turns the stick with it.
inline glm::vec2 StickToward(engine::Engine& engine, glm::vec2 direction) {
    const engine::Camera* camera = engine::Camera::Main(engine);
    if (camera == nullptr) {
        return direction;
    }
    const glm::vec3 right = camera->transform().right();
    const glm::vec3 forward = camera->transform().forward();
    // a * right + b * forward, both flattened, points along `direction`.
    const glm::mat2 axes(glm::vec2(right.x, right.z), glm::vec2(forward.x, forward.z));
    if (std::abs(glm::determinant(axes)) < 1e-6f) {
        return direction;
    }
    const glm::vec2 stick = glm::inverse(axes) * direction;
    return glm::normalize(stick);
}

// Steers `player` toward each point (x, z) in turn with the stick's external input, slowing down
// on the last one, and lets go of the stick there. Fails the test when a point is not reached
// within 30 s. `each` runs every frame.
inline void WalkWithStick(engine::Engine& engine, const prison::Player& player, engine::Joystick& stick,
                          const std::vector<glm::vec2>& path, const std::function<void()>& each = {}) {
    constexpr float kFrame = 1.0f / 60.0f;
    auto ground = [&] {
        const glm::vec3 p = player.transform().position();
        return glm::vec2(p.x, p.z);
    };
    std::size_t index = 0;
    for (int frame = 0; frame < 60 * 30 && index < path.size(); ++frame) {
        const bool last = index + 1 == path.size();
        const glm::vec2 gap = path[index] - ground();
        const float distance = glm::length(gap);
        if (distance < (last ? 0.12f : 0.5f)) {
            ++index;
            continue;
        }
        const float deflection = last ? glm::clamp(distance * 1.5f, 0.15f, 1.0f) : 1.0f;
        stick.SetExternalInput(StickToward(engine, gap / distance) * deflection);
        engine.StepFrames(1, kFrame);
        if (each) {
            each();
        }
    }
    stick.SetExternalInput(glm::vec2(0.0f));
    ASSERT_EQ(index, path.size()) << "stuck at " << ground().x << ", " << ground().y;
}

inline void WalkWithStick(engine::Engine& engine, const prison::Player& player, engine::Joystick& stick,
                          std::initializer_list<glm::vec2> points, const std::function<void()>& each = {}) {
    WalkWithStick(engine, player, stick, std::vector<glm::vec2>(points), each);
}

// The real "Game" scene from the shipped level file on a SQLite store in a fresh folder, steered
// only through the joystick's external input (as the keyboard, the gamepad and the autopilot do).
class PlayedGame : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    PlayedGame() : PlayedGame(std::map<std::string, int>{}) {}
    // The same game from another level file (a variant of the shipped one).
    explicit PlayedGame(std::filesystem::path level) : PlayedGame({}, std::move(level)) {}
    // Starts on a store that already holds `saved` (identity key + suffix -> value).
    explicit PlayedGame(const std::map<std::string, int>& saved,
                        std::filesystem::path level = std::filesystem::path(WARDEN_SOURCE_DIR) / "assets" /
                                                      content::kShippedLevelFile)
        : levelFile(std::move(level)) {
        dir = std::filesystem::temp_directory_path() /
              ("warden-game-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        Start(saved);
    }
    ~PlayedGame() override {
        Stop();
        std::filesystem::remove_all(dir);
    }

    void Start(const std::map<std::string, int>& saved = {}) {
        engine = std::make_unique<engine::Engine>();
        engine->SetPrefs(engine::SqlitePrefsStore::Open(dir));
        for (const auto& [key, value] : saved) {
            engine->prefs().SetInt(key, value);
        }
        auto level = content::ReadGameLevel(levelFile);
        ASSERT_TRUE(level.ok()) << level.errors().front().Message();
        content::RegisterScenes(*engine, std::make_shared<const prison::Level>(std::move(level.value())));
        engine->LoadScene(content::kGameScene);
        Frames(2);
        player = engine->activeScene().FindObjectOfType<prison::Player>();
        stick = engine->activeScene().FindObjectOfType<engine::Joystick>();
        wallet = engine->container().Resolve<prison::MoneyManager>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(stick, nullptr);
        ASSERT_NE(wallet, nullptr);
    }
    void Stop() { engine.reset(); }

    void Frames(int count) { engine->StepFrames(count, kFrame); }
    void Seconds(double seconds) { engine->StepSeconds(seconds, kFrame); }

    glm::vec2 Ground() const {
        const glm::vec3 p = player->transform().position();
        return {p.x, p.z};
    }

    // Steers toward each point in turn with the stick; see WalkWithStick.
    void WalkTo(std::initializer_list<glm::vec2> points, const std::function<void()>& each = {}) {
        WalkWithStick(*engine, *player, *stick, points, each);
    }

    engine::GameObject* Find(const std::string& name) const { return engine->activeScene().Find(name); }

    std::filesystem::path levelFile;
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    prison::Player* player = nullptr;
    engine::Joystick* stick = nullptr;
    prison::MoneyManager* wallet = nullptr;
};

} // namespace played_game
