#pragma once

#include "engine/core/Component.h"

namespace sandbox {

// Scales the canvas on its object by the screen's shorter side: by the width on a portrait
// screen, by the height on a landscape one. A layout made for a portrait phone then fits a
// landscape window whole (narrower, with room at the sides) instead of running off its bottom.
class CanvasShapeMatch : public engine::Component {
protected:
    void OnCreate() override { Match(); }
    void OnFrame() override { Match(); }

private:
    void Match();
};

} // namespace sandbox
