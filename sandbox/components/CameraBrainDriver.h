#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sandbox {

// Advances a camera brain once per frame from the late frame tick, after everything moved: the
// brain never advances itself.
class CameraBrainDriver : public engine::Component {
public:
    explicit CameraBrainDriver(engine::CameraBrain& brain) : _brain(brain) {}

protected:
    void OnLateFrame() override;

private:
    engine::Ref<engine::CameraBrain> _brain;
};

} // namespace sandbox
