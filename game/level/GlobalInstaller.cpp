/*
 * Makes the game's wallet from its template and binds it in the engine's container. A wallet
 * already bound is returned before anything is created, so repeated calls leave one holder object
 * and one wallet.
 */
#include "game/level/GlobalInstaller.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/MoneyManager.h"

namespace prison {

MoneyManager* GlobalInstaller::InstallBindings(engine::Engine& engine) {
    if (MoneyManager* bound = engine.container().Resolve<MoneyManager>()) {
        return bound;
    }
    if (!engine.HasTemplate(kMoneyManagerTemplate)) {
        engine::Log::Error("GlobalInstaller: no template \"MoneyManager\"; the game has no wallet");
        return nullptr;
    }
    // The persistent scene never holds creation back, and the wallet must not go with a scene.
    engine::GameObject& holder = engine.persistentScene().CreateObject("GlobalInstaller");
    engine::GameObject* made = engine.Instantiate(kMoneyManagerTemplate, glm::vec3(0.0f),
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &holder);
    // The search covers children too, so the wallet component may sit below the template's root.
    MoneyManager* wallet = made != nullptr ? made->GetComponentInChildren<MoneyManager>(true) : nullptr;
    if (wallet == nullptr) {
        engine::Log::Error("GlobalInstaller: the template \"MoneyManager\" makes no MoneyManager");
        return nullptr;
    }
    // Bound only after the checks, so a failed install leaves no binding and a later call tries
    // again.
    engine.container().BindInstance<MoneyManager>(*wallet);
    return wallet;
}

} // namespace prison
