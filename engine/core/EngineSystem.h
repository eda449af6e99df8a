#pragma once

namespace engine {

struct Time;

// A service that takes part in the frame (input, physics, animation, navigation, rendering).
// Each hook runs at its place in the frame, in the order the systems were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before anything else reads input this frame.
    virtual void ReadInput(const Time&) {}
    // One fixed step, after the components' physics ticks: overlaps, triggers, controllers.
    virtual void PhysicsStep(const Time&) {}
    // After routines resumed: tweens, animators.
    virtual void Animate(const Time&) {}
    // After Animate: navigation agents.
    virtual void AdvanceAgents(const Time&) {}
    // After the late frame ticks: late tweens, camera placement.
    virtual void LateAnimate(const Time&) {}
    virtual void Render(const Time&) {}
    // Before destroyed objects are freed at the end of the frame.
    virtual void EndFrame(const Time&) {}
};

} // namespace engine
