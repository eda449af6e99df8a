#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Joystick.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/PrisonerSpawner.h"
#include "game/prisoners/SequritySpawner.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
}

namespace prison {

class CameraManager;
class Player;
class UIManager;

// The game scene's composition root. The scene builder fills its fields and calls
// InstallBindings before the scene's components receive their collaborators; at its creation it
// sets the tween capacity, asks the container for the Player (which builds it from the level's
// player template) and puts it on the spawn point.
// Bindings whose types arrive later (camera rig, spawners) are added with them.
class GameInstaller : public engine::Component {
public:
    engine::Ref<PrisonInfo> prisonInfo;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<UIManager> uiManager;
    glm::vec3 spawnPosition{0.0f};
    glm::quat spawnRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Registers, in order: the interface manager (also as the player's widget spawner), the level
    // registry, the joystick, and the
    // Player made on first request from `prisonInfo->LevelSettings().PlayerTemplate`.
    void InstallBindings(engine::di::Container& container);

    // The spawners the level builds; registered by InstallSpawnerBindings once the level is built
    // (before any of its components receives collaborators).
    engine::Ref<SequritySpawner> sequritySpawner;
    engine::Ref<PrisonerSpawner> prisonerSpawner;
    void InstallSpawnerBindings(engine::di::Container& container);

    // The camera rig the level builds; registered by InstallCameraRigBinding once the level is
    // built, so that everyone's Construct may receive it.
    engine::Ref<CameraManager> cameraManager;
    void InstallCameraRigBinding(engine::di::Container& container);

    Player* player() const { return _player.Get(); }

protected:
    void OnCreate() override;

private:
    Player* MakePlayer();

    engine::Ref<Player> _player;
};

} // namespace prison
