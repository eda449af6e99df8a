/*
 * Fills the scene's dependency container and puts the player on the spawn point. The install
 * methods bind the references that are set and pass over null ones, so a partly filled installer
 * still works. The player is bound as a factory that calls MakePlayer, and OnCreate resolves it,
 * so InstallBindings has to run before OnCreate.
 */
#include "game/level/GameInstaller.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/player/IInteractDisplay.h"
#include "game/player/Player.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/UIManager.h"

namespace prison {

namespace {
// The container holds scene components without owning them.
template <class T> std::shared_ptr<T> Unowned(T* instance) {
    // Aliasing constructor with an empty owner: the pointer is usable but has no control block, so
    // dropping the last copy deletes nothing.
    return std::shared_ptr<T>(std::shared_ptr<void>{}, instance);
}
} // namespace

void GameInstaller::InstallBindings(engine::di::Container& container) {
    if (UIManager* manager = uiManager.Get()) {
        container.BindInstance<UIManager>(*manager);
        // The same object under a second type, for code that asks only for the interface.
        container.BindInstance<IPlayerInteractViewSpawner>(*manager);
    }
    if (PrisonInfo* info = prisonInfo.Get()) {
        container.BindInstance<PrisonInfo>(*info);
    }
    if (engine::Joystick* stick = joystick.Get()) {
        container.BindInstance<engine::Joystick>(*stick);
    }
    // The lambda captures this, so the installer must outlive any first request for the player.
    container.BindLazy<Player>([this] { return Unowned(MakePlayer()); });
}

void GameInstaller::InstallSpawnerBindings(engine::di::Container& container) {
    if (SequritySpawner* escorts = sequritySpawner.Get()) {
        container.BindInstance<SequritySpawner>(*escorts);
    }
    if (PrisonerSpawner* prisoners = prisonerSpawner.Get()) {
        container.BindInstance<PrisonerSpawner>(*prisoners);
    }
}

void GameInstaller::InstallCameraRigBinding(engine::di::Container& container) {
    if (CameraManager* rig = cameraManager.Get()) {
        container.BindInstance<CameraManager>(*rig);
    }
}

Player* GameInstaller::MakePlayer() {
    const PrisonInfo* info = prisonInfo.Get();
    // Without a level registry the name stays empty and ends in the same error as an unknown
    // template.
    const std::string name = info != nullptr ? info->LevelSettings().PlayerTemplate : std::string();
    if (name.empty() || !engine().HasTemplate(name)) {
        engine::Log::Error("GameInstaller: no player template \"" + name + "\"");
        return nullptr;
    }
    // Built under the installer so it lands in this scene (which may still be loading aside),
    // then made a root of it.
    engine::GameObject* made = engine().Instantiate(name, spawnPosition, spawnRotation, &gameObject());
    if (made == nullptr) {
        return nullptr;
    }
    made->SetParent(nullptr, true);
    _player = made->GetComponent<Player>();
    return _player.Get();
}

void GameInstaller::OnCreate() {
    engine().System<engine::TweenManager>().SetCapacity(500, 125);
    Player* player = gameObject().scene().container().Resolve<Player>();
    // Null when MakePlayer found no template or the made object has no Player.
    if (player != nullptr) {
        player->transform().SetPositionAndRotation(spawnPosition, spawnRotation);
    }
}

} // namespace prison
