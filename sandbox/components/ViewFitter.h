#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace sandbox {

struct ViewFitDef {
    // The composition to keep in view: a world box around `centre`.
    glm::vec3 centre{0.0f};
    glm::vec3 halfExtents{1.0f};
    // 1 touches the frame's edges; more leaves room around the box.
    float margin = 1.08f;
};

// Keeps a composition in view on any screen shape: each frame, before the brain places the camera,
// moves the virtual camera on its object along its line of sight (the direction it has when
// created, looking at the box's centre) to the distance at which every corner of the box fits both
// the vertical field of view and the horizontal one the main camera's aspect gives. A portrait
// phone and a landscape window then see the same scene, the portrait one from further back.
class ViewFitter : public engine::Component {
public:
    explicit ViewFitter(const ViewFitDef& def) : _def(def) {}

    // Distance from the box's centre chosen by the last fit, metres.
    float distance() const { return _distance; }
    // The distance that fits the box for a vertical field of view and an aspect (width / height).
    float FitDistance(float verticalFovDegrees, float aspect) const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    ViewFitDef _def;
    glm::vec3 _towardsCamera{0, 0, -1};
    float _distance = 0;
};

} // namespace sandbox
