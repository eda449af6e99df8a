#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace sandbox {

// Hands the shot from one virtual camera to the next every `holdSeconds`, round and round, by
// raising the priority of the next one above the others; the brain blends to it.
class CameraCycler : public engine::Component {
public:
    CameraCycler(std::vector<engine::Ref<engine::VirtualCamera>> cameras, float holdSeconds)
        : _cameras(std::move(cameras)), _hold(holdSeconds) {}

    // Index of the camera given the highest priority.
    std::size_t currentIndex() const { return _current; }
    int handovers() const { return _handovers; }

protected:
    void OnEnabled() override;

private:
    engine::Routine Cycle();
    void Feature(std::size_t index);

    std::vector<engine::Ref<engine::VirtualCamera>> _cameras;
    float _hold;
    std::size_t _current = 0;
    int _handovers = 0;
};

} // namespace sandbox
