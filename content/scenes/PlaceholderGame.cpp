/*
 * Fills and runs the placeholder scene. BuildPlaceholderGame creates the crate before the
 * component, so that it exists when OnCreate looks it up by name; the beat and the tween start
 * later, before the first frame.
 */
#include "content/scenes/PlaceholderGame.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/Tweens.h"

namespace content {

glm::vec3 PlaceholderGame::cratePosition() const {
    return _crate ? _crate->transform().position() : glm::vec3(0.0f);
}

void PlaceholderGame::OnCreate() {
    engine::PrefsStore& prefs = engine().prefs();
    // With nothing saved the default 0 applies, so the first launch counts as 1.
    _launches = prefs.GetInt(kLaunchesKey, 0) + 1;
    prefs.SetInt(kLaunchesKey, _launches);
    _crate = gameObject().scene().Find("Crate");
}

void PlaceholderGame::OnBeforeFirstFrame() {
    StartRoutine(Beat());
    if (_crate) {
        // Endless: one second out, one second back.
        engine::tweens::Move(_crate->transform(), glm::vec3(5, 0, 0), 1.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

engine::Routine PlaceholderGame::Beat() {
    for (;;) {
        co_await engine::WaitForSeconds{0.5};
        ++_beats;
    }
}

void BuildPlaceholderGame(engine::Scene& scene) {
    scene.CreateObject("Crate");
    scene.CreateObject("Placeholder").AddComponent<PlaceholderGame>();
}

} // namespace content
