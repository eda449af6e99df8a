/*
 * Runs start-up in two stages: OnCreate starts the service initializer, creates the services and,
 * in async mode, begins loading the first scene. The routine started before the first frame then
 * waits for the initializer and activates or loads that scene.
 */
#include "app/core/Initializer.h"

#include "app/audio/AudioGroupManager.h"
#include "app/audio/AudioSettingsManager.h"
#include "app/audio/AudioStreamManager.h"
#include "app/audio/SFXManager.h"
#include "app/core/ServiceInitializer.h"
#include "app/haptics/VibroManager.h"
#include "app/input/InputController.h"
#include "app/json/JsonManager.h"
#include "app/scenes/SceneManager.h"
#include "engine/core/Engine.h"

namespace Marlin {
namespace {

template <class Service> void CreateService(engine::Engine& engine) {
    engine.activeScene().CreateObject(Service::ServiceName()).template AddComponent<Service>();
}

} // namespace

void Initializer::CreateSingletones() {
    CreateService<JsonManager>(engine());
    CreateService<SceneManager>(engine());
    CreateService<VibroManager>(engine());
    CreateService<InputController>(engine());
    CreateService<AudioGroupManager>(engine());
    CreateService<AudioSettingsManager>(engine());
    CreateService<AudioStreamManager>(engine());
    CreateService<SFXManager>(engine());
}

void Initializer::OnCreate() {
    engine().time().targetFrameRate = 60;
    _settings = &MarlinSettings::Instance();
    _appInitializer = _settings->initialization.appInitializer;
    // Runs before the services are created, so an initializer that asks for
    // VibroManager::Instance() here gets a hot instance, and the copy made below is discarded as a
    // duplicate.
    if (_appInitializer != nullptr) {
        _appInitializer->StartLoad(*this);
    }
    CreateSingletones();
    _firstSceneToLoad = _settings->sceneManagement.GetFirstSceneToLoad();
    if (_settings->sceneManagement.loadFirstSceneAsync) {
        _sceneTransition = SceneManager::Instance().ChangeScene(_firstSceneToLoad, true, true);
    }
}

void Initializer::OnBeforeFirstFrame() {
    // The qualifier is needed: this class's own StartRoutine hides the inherited one that runs the
    // routine.
    Component::StartRoutine(StartRoutine());
}

engine::Routine Initializer::StartRoutine() {
    if (_appInitializer != nullptr) {
        // Like every condition wait: from the next frame on, tested once per frame.
        co_await engine::WaitUntil{[this] {
            return _appInitializer->IsLoaded();
        }};
    }
    // Must read the same value as in OnCreate, since the transition is only set when the flag was
    // on there.
    if (_settings->sceneManagement.loadFirstSceneAsync) {
        _sceneTransition->AllowActivation();
    } else {
        SceneManager::Instance().ChangeScene(_firstSceneToLoad, true, false);
    }
}

} // namespace Marlin
