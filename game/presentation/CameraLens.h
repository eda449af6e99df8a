#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace prison {

// The lens of a virtual camera on a screen of either shape: a portrait screen holds a fixed
// horizontal field of view (so the prison's width fits a narrow phone), a landscape one a fixed
// vertical field. Picked again every frame from the main camera's aspect, as windows resize.
class CameraLens : public engine::Component {
public:
    explicit CameraLens(engine::VirtualCamera& view) : _view(&view) {}

    float portraitHorizontalDegrees = 34.0f;
    float landscapeVerticalDegrees = 40.0f;

    // The vertical field of view, degrees, for a screen of `aspect` (width / height).
    float FieldOfViewFor(float aspect) const;

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    void Apply();

    engine::Ref<engine::VirtualCamera> _view;
};

} // namespace prison
