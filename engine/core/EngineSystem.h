#pragma once

#include <cstddef>

namespace engine {

struct Time;

// What an engine system is, so that the frame runs the engine's own systems in a fixed order
// (set in Engine.cpp), whatever order a scene first touched them in. Systems of kind Other
// (the game's, and engine services without frame hooks) run after them, in the order made.
enum class SystemKind {
    Other,
    Physics,
    Tweens,
    Animator,
    Navigation,
    RenderWorld, // particles in LateAnimate, the draw list in Render
    Audio,
    UiInput,
};
inline constexpr std::size_t kSystemKindCount = 8;
static_assert(static_cast<std::size_t>(SystemKind::UiInput) + 1 == kSystemKindCount, "one slot per kind");

// A service that takes part in the frame (input, physics, animation, navigation, rendering).
// Each hook runs at its place in the frame; within a hook, systems run in the frame's fixed order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual SystemKind kind() const { return SystemKind::Other; }
    // Before anything else reads input this frame.
    virtual void ReadInput(const Time&) {}
    // One fixed step, after the components' physics ticks: overlaps, triggers, controllers.
    virtual void PhysicsStep(const Time&) {}
    // After routines resumed: tweens, animators.
    virtual void Animate(const Time&) {}
    // After Animate: navigation agents.
    virtual void AdvanceAgents(const Time&) {}
    // After the late frame ticks: particles, late tweens.
    virtual void LateAnimate(const Time&) {}
    virtual void Render(const Time&) {}
    // Before destroyed objects are freed at the end of the frame.
    virtual void EndFrame(const Time&) {}
};

} // namespace engine
