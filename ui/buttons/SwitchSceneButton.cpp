/*
 * Forwards a click to the shared scene manager with the stored scene name and async flag; OnClick
 * discards the transition that ChangeScene returns.
 */
#include "ui/buttons/SwitchSceneButton.h"

#include "app/scenes/SceneManager.h"

namespace Driftwood::UI::Buttons {

void SwitchSceneButton::OnClick() {
    ChangeScene(_sceneName, _async);
}

std::shared_ptr<Marlin::ISceneTransition> SwitchSceneButton::ChangeScene(const std::string& sceneName,
                                                                         bool async) {
    return Marlin::SceneManager::Instance().ChangeScene(sceneName, async, false);
}

} // namespace Driftwood::UI::Buttons
