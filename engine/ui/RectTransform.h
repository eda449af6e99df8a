#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiGeometry.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

class Canvas;
class GameObject;

// The rectangle of an interface object, laid out against its parent's rectangle in canvas units.
// Anchors (0..1 of the parent) give a box in the parent; the element's size is that box's size
// plus sizeDelta; its pivot (0..1 of its own rectangle) sits at the pivot-weighted point of the
// anchor box plus anchoredPosition. Scale and the z rotation turn the rectangle about the pivot;
// they live in the object's Transform (local scale x/y, rotation about +Z), so transform tweens
// drive them too. On a Canvas's object the rectangle is the whole screen and these fields are
// ignored.
//
// Results are computed on demand and cached; a change of this element, an ancestor, the parent
// itself or the canvas is seen by the next query.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    glm::vec2 pivot() const { return _pivot; }
    glm::vec2 anchoredPosition() const { return _anchoredPosition; }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    // Both anchors at one point (a fixed-size element).
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 units);
    void SetSizeDelta(glm::vec2 units);
    // Sets sizeDelta so that the element's size becomes `units` along its anchor box.
    void SetSize(glm::vec2 units);

    // Stored in the Transform (x, y of its local scale).
    glm::vec2 localScale() const;
    void SetLocalScale(glm::vec2 scale);
    // Degrees counter-clockwise about +Z, read from the Transform's local rotation.
    float rotation() const;
    void SetRotation(float degrees);

    // Re-parents the object under `parent` (null: scene root), keeping the layout values (not the
    // screen position). Prefer it to GameObject::SetParent for interface objects: the hit snapshot
    // sees the change at once.
    void SetParent(RectTransform* parent);

    // Own rectangle in canvas units, relative to the pivot (x, y = -pivot * size).
    UiRect rect() const;
    // Axis-aligned bounds of the four corners in screen pixels (origin bottom-left); the exact
    // rectangle when no rotation is involved.
    UiRect ScreenRect() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right of the own rectangle.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // Own local space (canvas units, origin at the pivot) to screen pixels.
    UiAffine localToScreen() const;
    // rect() and localToScreen() from one resolve.
    struct Geometry {
        UiRect rect;
        UiAffine localToScreen;
    };
    Geometry geometry() const;
    // Inside the (possibly rotated) rectangle. A zero-scale element contains nothing.
    bool ContainsScreenPoint(glm::vec2 screenPixels) const;
    // The canvas this element is laid out in (the root of its chain), or null.
    Canvas* canvas() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Resolved {
        UiRect rect;
        UiAffine toScreen;
        Canvas* canvas = nullptr; // handed out only after Resolve has re-validated it
    };
    const Resolved& Resolve() const;
    RectTransform* ParentRect() const;
    Canvas* OwnCanvas() const;
    void Changed();
    bool Accept(glm::vec2 v, const char* what) const;

    // A new element: 100 x 100 units at the centre of its parent.
    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0, 0};
    glm::vec2 _sizeDelta{100, 100};

    // Cache: valid while nothing here changed and the parent (or canvas) result is the one used.
    mutable Resolved _resolved;
    mutable bool _dirty = true;
    mutable std::uint64_t _stamp = 0;
    mutable std::uint64_t _parentStamp = 0;
    mutable glm::vec3 _usedScale{0};
    mutable glm::quat _usedRotation{0, 0, 0, 0};
    mutable Ref<RectTransform> _parentRect;
    mutable Ref<Canvas> _ownCanvas;
};

// A new interface object (with a RectTransform) under `parent`.
RectTransform& CreateUiObject(GameObject& parent, std::string name);
// The same, of `size`, pinned by its own point `anchor` to the same point of the parent and
// moved from there by `position`.
RectTransform& CreateUiObject(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size);

} // namespace engine
