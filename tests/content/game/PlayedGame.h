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
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace played_game {

// The stick deflection of unit length that walks along the ground direction `direction` (x, z) as
// the main camera shows it: the walk turns the stick by the camera's view, so this pushes the way
// a player looking at the screen would (up the screen is away from the camera).
inline glm::vec2 StickToward(engine::Engine& engine, glm::vec2 direction) {
    const engine::Camera* camera = engine::Camera::Main(engine);
    if (camera == nullptr) {
        return direction;
    }
    const glm::vec3 right = camera->transform().right();
    const glm::vec3 forward = camera->transform().forward();
    const glm::vec2 x(right.x, right.z);
    const glm::vec2 y(forward.x, forward.z);
    const float det = x.x * y.y - y.x * x.y;
    if (std::fabs(det) < 1e-4f) {
        return direction;
    }
    const glm::vec2 stick((direction.x * y.y - y.x * direction.y) / det,
                          (x.x * direction.y - direction.x * x.y) / det);
    return glm::normalize(stick);
}

// Steers `player` toward each point (x, z) in turn with the stick's external input, slowing down
// on the last one, and lets go of the stick there. Fails the test when a point is not reached
// within 30 s. `each` runs every frame.
inline void WalkWithStick(engine::Engine& engine, const prison::Player& player, engine::Joystick& stick,
                          std::initializer_list<glm::vec2> points, const std::function<void()>& each = {}) {
    constexpr float kFrame = 1.0f / 60.0f;
    auto ground = [&] {
        const glm::vec3 p = player.transform().position();
        return glm::vec2(p.x, p.z);
    };
    std::size_t index = 0;
    const std::vector<glm::vec2> path(points);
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

// The real "Game" scene from the shipped level file on a SQLite store in a fresh folder, steered
// only through the joystick's external input (as the keyboard, the gamepad and the autopilot do).
class PlayedGame : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    PlayedGame()
        : PlayedGame(std::filesystem::path(WARDEN_SOURCE_DIR) / "assets" / content::kShippedLevelFile) {}
    // The same game from another level file (a variant of the shipped one).
    explicit PlayedGame(std::filesystem::path level) : levelFile(std::move(level)) {
        dir = std::filesystem::temp_directory_path() /
              ("warden-game-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        Start();
    }
    ~PlayedGame() override {
        Stop();
        std::filesystem::remove_all(dir);
    }

    void Start() {
        engine = std::make_unique<engine::Engine>();
        engine->SetPrefs(engine::SqlitePrefsStore::Open(dir));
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
