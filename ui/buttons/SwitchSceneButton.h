#pragma once

#include "ui/buttons/BaseButton.h"

#include <memory>
#include <string>

namespace Marlin {
class ISceneTransition;
}

namespace Driftwood::UI::Buttons {

// Changes scene on click through the scene manager.
class SwitchSceneButton : public BaseButton {
public:
    const std::string& SceneName() const { return _sceneName; }
    void SetSceneName(std::string sceneName) { _sceneName = std::move(sceneName); }
    bool Async() const { return _async; }
    void SetAsync(bool async) { _async = async; }

protected:
    void OnClick() override;
    // Asks the scene manager for ChangeScene(sceneName, async, manualActivation: false).
    virtual std::shared_ptr<Marlin::ISceneTransition> ChangeScene(const std::string& sceneName, bool async);

private:
    std::string _sceneName;
    bool _async = true;
};

} // namespace Driftwood::UI::Buttons
