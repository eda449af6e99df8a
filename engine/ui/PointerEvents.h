#pragma once

#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {

class GameObject;

// One pointer (a finger or the mouse) while it is pressed. Positions in screen pixels, origin
// bottom-left. Owned by the UiInputSystem; handlers must not keep the reference.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    // The topmost element under the pointer when it went down (may be none).
    Ref<GameObject> pressedObject;
    // The object receiving drag events, once a drag has begun.
    Ref<GameObject> dragObject;
    bool isDragging = false;
    // A pointer-down handler may clear it to get drag events from the first movement
    // (joysticks, sliders) instead of after the drag threshold.
    bool useDragThreshold = true;
};

// Interfaces a component implements to receive pointer events. Each event goes to the topmost
// element hit, or the nearest ancestor that has an enabled component implementing the interface.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

// Sent to the handler of the pressed element, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// Pressed and released over the same handler without a drag.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

// Drag events go to the nearest object (from the pressed element up) with any of the three
// drag interfaces, from the move past the threshold until the pointer is released.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

} // namespace engine
