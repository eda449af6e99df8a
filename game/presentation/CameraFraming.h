#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace prison {

// How a virtual camera frames its target on a screen of either shape, picked again every frame
// from the main camera's aspect (windows resize). A portrait screen holds a fixed horizontal field
// of view (the prison's width fits a narrow phone), a landscape one a fixed vertical field. Each
// shape has its own look-at offset: aiming ahead of the guard puts it lower on the screen, so that
// what lies ahead shows below the wallet at the top.
class CameraFraming : public engine::Component {
public:
    explicit CameraFraming(engine::VirtualCamera& view) : _view(&view) {}

    float portraitHorizontalDegrees = 34.0f;
    float landscapeVerticalDegrees = 40.0f;
    glm::vec3 portraitLookAtOffset{0.0f};
    glm::vec3 landscapeLookAtOffset{0.0f};

    // The vertical field of view, degrees, for a screen of `aspect` (width / height).
    float FieldOfViewFor(float aspect) const;
    glm::vec3 LookAtOffsetFor(float aspect) const;

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    void Apply();

    engine::Ref<engine::VirtualCamera> _view;
};

} // namespace prison
