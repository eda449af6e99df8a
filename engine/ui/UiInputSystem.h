#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiGeometry.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;

// Pointer input for the interface. The front end pushes pointer down / move / up events (pointer
// id, screen pixels with origin bottom-left) at any time; they are processed in order in the
// ReadInput hook of the next frame, so handlers run before the frame's physics and frame ticks.
//
// Hit testing walks every enabled root canvas, lower sort order first (ties: the canvas enabled
// first is below), each subtree in drawing order (parent, then children in order). The topmost
// element containing the point wins: a later sibling over an earlier one, a child over its parent.
// Only active objects with an enabled Graphic whose raycastTarget is set are hit; a canvas group
// that does not block raycasts removes its whole subtree from hit testing.
//
// The hits are answered from a snapshot of the hierarchy, rebuilt when any interface value changed
// (layout setters, raycast flags, components enabled or disabled), after every handler runs and
// at the first query of each frame. Changes that bypass the interface types (GameObject::SetParent,
// Transform scale or rotation) are seen from the next frame.
class UiInputSystem : public EngineSystem {
public:
    SystemKind kind() const override { return SystemKind::UiInput; }
    explicit UiInputSystem(Engine& engine) : _engine(&engine) {}

    // --- front end
    // Applies to every canvas now and to canvases enabled later.
    void SetScreenSize(glm::vec2 pixels);
    std::optional<glm::vec2> screenSize() const { return _screenSize; }
    void PushPointerDown(int pointerId, glm::vec2 screenPixels);
    void PushPointerMove(int pointerId, glm::vec2 screenPixels);
    void PushPointerUp(int pointerId, glm::vec2 screenPixels);

    // Movement in pixels from the press point beyond which a press becomes a drag (no click).
    float dragThresholdPixels() const { return _dragThreshold; }
    void SetDragThresholdPixels(float pixels);

    // --- queries
    // The topmost element hit at the point, or null. The pointer is valid within the caller's call.
    GameObject* Raycast(glm::vec2 screenPixels);
    // Enabled root canvases in drawing order (lowest first); valid within the caller's call.
    std::vector<Canvas*> SortedCanvases() const;
    // The state of a pressed pointer, or null.
    const PointerEventData* FindPointer(int pointerId) const;
    std::size_t pressedPointerCount() const { return _pointers.size(); }

    // The primary pointer (the first touch, or the mouse) as seen by this frame's input step: the
    // first press while no pointer is down makes a pointer primary until it is released.
    struct PrimaryPointer {
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool held = false;
        glm::vec2 position{0};
    };
    const PrimaryPointer& primaryPointer() const { return _primary; }
    // Whether more than one pointer may be tracked at once; off, only the primary one is.
    bool multiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    // --- called by Canvas while it is enabled
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    void ReadInput(const Time& time) override;

private:
    enum class PointerAction { Down, Move, Up };
    struct QueuedPointer {
        PointerAction action;
        int pointerId;
        glm::vec2 position;
    };
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> upTarget;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
    };
    struct RegisteredCanvas {
        Ref<Canvas> canvas;
        std::uint64_t order;
    };
    // A raycast target in drawing order. `box` is its screen bounds (min x, min y, max x, max y);
    // rotated elements also need the exact test in their own space.
    struct HitEntry {
        Ref<GameObject> object;
        bool boxIsExact = true;
        UiAffine screenToLocal;
        glm::vec2 localMin{0};
        glm::vec2 localMax{0};
    };

    void Push(PointerAction action, int pointerId, glm::vec2 position);
    void Down(int pointerId, glm::vec2 position);
    void Move(PointerState& pointer, glm::vec2 position);
    void Up(int pointerId, glm::vec2 position);

    void EnsureSnapshot();
    void RebuildSnapshot();
    void CollectTargets(const GameObject& object);
    void AddTarget(const GameObject& object, const class RectTransform& rect);
    int HitIndex(glm::vec2 p) const;
    // What a component is to hit testing, by its dynamic type; cached per type because
    // dynamic_cast on every component of every rebuild dominated its cost.
    enum ComponentKind : std::uint8_t { kOther = 0, kRect = 1, kGraphic = 2, kGroup = 4 };
    std::uint8_t KindOf(const Component& component);
    bool EntryContains(std::size_t index, glm::vec2 p) const;

    void TrackPrimary(const QueuedPointer& e);

    Engine* _engine;
    PrimaryPointer _primary;
    std::optional<int> _primaryId;
    bool _multiTouch = true;
    std::optional<glm::vec2> _screenSize;
    float _dragThreshold = 10.0f;
    std::vector<QueuedPointer> _queue;
    std::map<int, PointerState> _pointers;
    std::vector<RegisteredCanvas> _canvases;
    std::uint64_t _nextCanvasOrder = 0;
    std::vector<std::pair<const std::type_info*, std::uint8_t>> _kinds;

    // Hit snapshot: boxes and entries in drawing order, plus a uniform grid over the screen whose
    // cells list the entries overlapping them (ascending), so a query scans only its cell.
    std::vector<glm::vec4> _boxes;
    std::vector<HitEntry> _entries;
    static constexpr int kGridCells = 16;
    glm::vec2 _gridMax{0};
    glm::vec2 _cellScale{0}; // cells per pixel
    std::vector<std::uint32_t> _cellStart;
    std::vector<std::uint32_t> _cellItems;
    bool _snapshotValid = false;
    std::uint64_t _snapshotChanges = 0;
    long long _snapshotFrame = -1;
};

} // namespace engine
