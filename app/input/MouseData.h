#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace engine {
class Engine;
}

namespace Marlin {

// Read-only view of one press of the primary pointer.
class IMouseData {
public:
    virtual ~IMouseData() = default;
    virtual bool IsTouching() const = 0;
    virtual float TouchTimeScaled() const = 0;
    virtual float TouchTimeUnscaled() const = 0;
    virtual float SummaryDragDistance() const = 0;
    virtual glm::vec2 SummaryDragDelta() const = 0;
    virtual glm::vec2 FrameDragDelta() const = 0;
    // The pointer's position now (screen pixels), read at the moment of the call.
    virtual glm::vec2 Position() const = 0;
    virtual std::optional<glm::vec2> PrevMousePos() const = 0;
    virtual float TouchDurationScaled() const = 0;
    virtual float TouchDurationUnscaled() const = 0;
};

// The running record of the current press; a value, copied whenever it is handed out.
class MouseData final : public IMouseData {
public:
    // A fresh record: not touching, both start times now, no previous position, nothing dragged.
    static MouseData GetDefaultFromUpdate();
    static MouseData GetDefault(float touchTime, float touchTimeUnscaled);
    // The per-frame step from the previous record and the pointer's current position.
    MouseData(const MouseData& mouseData, glm::vec2 mousePos);

    MouseData(const MouseData&) = default;
    MouseData& operator=(const MouseData&) = default;

    bool IsTouching() const override { return _isTouching; }
    float TouchTimeScaled() const override { return _touchTimeScaled; }
    float TouchTimeUnscaled() const override { return _touchTimeUnscaled; }
    float SummaryDragDistance() const override { return _summaryDragDistance; }
    glm::vec2 SummaryDragDelta() const override { return _summaryDragDelta; }
    glm::vec2 FrameDragDelta() const override { return _frameDragDelta; }
    glm::vec2 Position() const override;
    std::optional<glm::vec2> PrevMousePos() const override { return _previousFramePosition; }
    float TouchDurationScaled() const override;
    float TouchDurationUnscaled() const override;

private:
    MouseData() = default;

    bool _isTouching = false;
    float _touchTimeScaled = 0;
    float _touchTimeUnscaled = 0;
    std::optional<glm::vec2> _previousFramePosition;
    float _summaryDragDistance = 0;
    glm::vec2 _summaryDragDelta{0};
    glm::vec2 _frameDragDelta{0};
};

} // namespace Marlin
