#pragma once

#include "app/core/MarlinSettings.h"
#include "app/scenes/ISceneTransition.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace Marlin {

class ServiceInitializer;

// The start-up scene's one component: fixes the frame rate, loads the settings, starts the
// service initializer, creates the application-wide services and loads the first scene, which
// becomes active only once the service initializer reports loaded.
class Initializer : public engine::Component {
public:
    // Creates one object per framework service, named after it, in the fixed order.
    void CreateSingletones();

protected:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

private:
    engine::Routine StartRoutine();

    MarlinSettings* _settings = nullptr;
    std::shared_ptr<ServiceInitializer> _appInitializer;
    std::shared_ptr<ISceneTransition> _sceneTransition;
    std::string _firstSceneToLoad;
};

} // namespace Marlin
