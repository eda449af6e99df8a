#pragma once

#include "engine/core/EngineSystem.h"

#include <cstddef>
#include <vector>

namespace engine {

class Animator;

// Advances every active and enabled Animator once per frame in the engine's Animate hook
// (after routines), by the frame's scaled delta. Animators join when enabled and leave when
// disabled; one enabled during the walk starts advancing next frame.
class AnimationSystem : public EngineSystem {
public:
    SystemKind kind() const override { return SystemKind::Animator; }
    void Animate(const Time& time) override;
    std::size_t animatorCount() const { return _animators.size() - _holes; }

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Compact();

    std::vector<Animator*> _animators;
    std::size_t _holes = 0;
    bool _walking = false;
};

} // namespace engine
