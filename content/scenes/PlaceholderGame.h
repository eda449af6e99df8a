#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneReport.h"

namespace engine {
class Scene;
}

namespace content {

// Stands in for the prison until it exists: a routine that beats twice a second, a crate
// that a tween carries back and forth, and a launch counter kept in the saved data. It is its
// scene's report.
class PlaceholderGame : public engine::Component, public engine::ISceneReport {
public:
    static constexpr const char* kLaunchesKey = "Placeholder.Launches";

    int beats() const { return _beats; }
    int launches() const { return _launches; }
    glm::vec3 cratePosition() const;

    std::vector<engine::ReportLine> ReportLines() const override;

protected:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine Beat();
    engine::Ref<engine::GameObject> _crate;
    int _beats = 0;
    int _launches = 0;
};

void BuildPlaceholderGame(engine::Scene& scene);

} // namespace content
