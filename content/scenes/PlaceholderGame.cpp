#include "content/scenes/PlaceholderGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/Tweens.h"

#include <cstdio>

namespace content {

glm::vec3 PlaceholderGame::cratePosition() const {
    // Without a crate the report shows the origin.
    return _crate ? _crate->transform().position() : glm::vec3(0.0f);
}

void PlaceholderGame::OnCreate() {
    engine::PrefsStore& prefs = engine().prefs();
    // A missing key counts as 0, so the first launch is stored as 1.
    _launches = prefs.GetInt(kLaunchesKey, 0) + 1;
    prefs.SetInt(kLaunchesKey, _launches);
    _crate = gameObject().scene().Find("Crate");
    gameObject().scene().container().BindInstance<engine::ISceneReport>(*this);
}

void PlaceholderGame::OnDestroyed() {
    engine::di::Container& container = gameObject().scene().container();
    // Unbinds only its own binding, leaving a report bound later by something else in place.
    if (container.Resolve<engine::ISceneReport>() == this) {
        container.Unbind(typeid(engine::ISceneReport));
    }
}

std::vector<engine::ReportLine> PlaceholderGame::ReportLines() const {
    const glm::vec3 crate = cratePosition();
    char position[64];
    std::snprintf(position, sizeof position, "%.2f %.2f %.2f", crate.x, crate.y, crate.z);
    return {{"beats (0.5 s)", std::to_string(_beats)},
            {"crate position", position},
            {"launches saved", std::to_string(_launches)}};
}

void PlaceholderGame::OnBeforeFirstFrame() {
    StartRoutine(Beat());
    if (_crate) {
        engine::tweens::Move(_crate->transform(), glm::vec3(5, 0, 0), 1.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

engine::Routine PlaceholderGame::Beat() {
    for (;;) {
        // Waiting comes first, so the first beat counts after half a second.
        co_await engine::WaitForSeconds{0.5};
        ++_beats;
    }
}

void BuildPlaceholderGame(engine::Scene& scene) {
    // Made first, so that it exists when the component looks it up by name.
    scene.CreateObject("Crate");
    scene.CreateObject("Placeholder").AddComponent<PlaceholderGame>();
}

} // namespace content
