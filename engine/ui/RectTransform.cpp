/*
 * Computes where an interface rectangle lies on the screen from its anchors, pivot, offsets and
 * Transform. Queries go through Resolve, which first resolves the parent chain up to a canvas and
 * then reuses or rebuilds its own cached result. Setters only mark the element dirty; descendants
 * find out on their next query, by comparing the parent's stamp with the one they last used.
 * Non-finite input is refused before it can reach the cache.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {
bool IsFinite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The direction of the local +X axis in the screen plane: (cos, sin) of the z rotation.
glm::vec2 PlanarAxis(const glm::quat& rotation) {
    const glm::vec3 x = rotation * glm::vec3(1, 0, 0);
    const glm::vec2 planar(x.x, x.y);
    const float length = glm::length(planar);
    // Normalising drops the shortening caused by a tilt out of the screen plane. If local X points
    // straight out of the screen, no planar direction is left and the unrotated axis is used.
    return length > 1e-6f ? planar / length : glm::vec2(1, 0);
}
} // namespace

void RectTransform::Changed() {
    _dirty = true;
    UiChanges::Mark();
}

bool RectTransform::Accept(glm::vec2 v, const char* what) const {
    if (IsFinite(v)) {
        return true;
    }
    Log::Warning(LogTag::UI, "RectTransform '" + gameObject().name() + "': " + what +
                                 " is not a number; kept the previous value");
    return false;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    if (Accept(v, "anchorMin")) {
        _anchorMin = v;
        Changed();
    }
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (Accept(v, "anchorMax")) {
        _anchorMax = v;
        Changed();
    }
}

void RectTransform::SetPivot(glm::vec2 v) {
    if (Accept(v, "pivot")) {
        _pivot = v;
        Changed();
    }
}

void RectTransform::SetAnchoredPosition(glm::vec2 units) {
    if (Accept(units, "anchoredPosition")) {
        _anchoredPosition = units;
        Changed();
    }
}

void RectTransform::SetSizeDelta(glm::vec2 units) {
    if (Accept(units, "sizeDelta")) {
        _sizeDelta = units;
        Changed();
    }
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetSize(glm::vec2 units) {
    if (!Accept(units, "size")) {
        return;
    }
    glm::vec2 parentSize(0);
    if (RectTransform* parent = ParentRect()) {
        parentSize = parent->Resolve().rect.size();
    }
    // Solves size = anchor box + sizeDelta. In a parent 800 wide with anchors 0.25 and 0.75 the
    // box is 400, so a size of 500 stores 100. With separated anchors, a later resize of the
    // parent changes the size again.
    SetSizeDelta(units - (_anchorMax - _anchorMin) * parentSize);
}

glm::vec2 RectTransform::localScale() const {
    const glm::vec3 s = transform().localScale();
    return {s.x, s.y};
}

void RectTransform::SetLocalScale(glm::vec2 scale) {
    if (!Accept(scale, "scale")) {
        return;
    }
    transform().SetLocalScale(glm::vec3(scale, transform().localScale().z));
    Changed();
}

float RectTransform::rotation() const {
    const glm::vec2 axis = PlanarAxis(transform().localRotation());
    // atan2 limits the result to -180..180, so a rotation set to 270 reads back as -90.
    return glm::degrees(std::atan2(axis.y, axis.x));
}

void RectTransform::SetRotation(float degrees) {
    if (!Accept(glm::vec2(degrees, 0), "rotation")) {
        return;
    }
    transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    Changed();
}

void RectTransform::SetParent(RectTransform* parent) {
    gameObject().SetParent(parent != nullptr ? &parent->gameObject() : nullptr, false);
    Changed();
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = gameObject().parent();
    if (parent == nullptr) {
        return nullptr;
    }
    // The owner is compared as well, so re-parenting through the GameObject directly also
    // invalidates this cached reference.
    if (RectTransform* cached = _parentRect.Get(); cached != nullptr && &cached->gameObject() == parent) {
        return cached;
    }
    RectTransform* found = parent->GetComponent<RectTransform>();
    _parentRect = found;
    return found;
}

Canvas* RectTransform::OwnCanvas() const {
    if (Canvas* cached = _ownCanvas.Get(); cached != nullptr && &cached->gameObject() == &gameObject()) {
        return cached;
    }
    Canvas* found = gameObject().GetComponent<Canvas>();
    _ownCanvas = found;
    return found;
}

const RectTransform::Resolved& RectTransform::Resolve() const {
    UiRect parentRect;
    UiAffine parentToScreen;
    Canvas* canvas = nullptr;
    std::uint64_t parentStamp = 0;
    bool isCanvasRoot = false;
    // A parent rectangle takes precedence over a canvas on this object; such an element is laid
    // out like an ordinary child.
    if (RectTransform* parent = ParentRect()) {
        const Resolved& p = parent->Resolve();
        parentRect = p.rect;
        parentToScreen = p.toScreen;
        canvas = p.canvas;
        // Read after the parent's Resolve, which may just have renewed it.
        parentStamp = parent->_stamp;
    } else if (Canvas* own = OwnCanvas()) {
        canvas = own;
        parentStamp = own->layoutStamp();
        isCanvasRoot = true;
    }

    const Transform& t = transform();
    // Tweens write to the Transform without calling Changed, so scale and rotation are compared by
    // value. A canvas root ignores them and can keep its cache.
    const bool transformSame = t.localScale() == _usedScale && t.localRotation() == _usedRotation;
    if (!_dirty && parentStamp == _parentStamp && (isCanvasRoot || transformSame)) {
        return _resolved;
    }

    Resolved r;
    r.canvas = canvas;
    if (isCanvasRoot) {
        const float scale = canvas->scaleFactor();
        const glm::vec2 units = canvas->sizeInUnits();
        r.rect = {0, 0, units.x, units.y};
        r.toScreen = {{scale, 0}, {0, scale}, {0, 0}};
    } else {
        // Example on one axis: a parent spanning 0..800, anchors 0 and 1, sizeDelta -40 and pivot
        // 0.5 give a box of 800, a size of 760 and a pivot at 400. The own rectangle runs from
        // -380 to 380, which covers 20..780 in the parent.
        const glm::vec2 anchorLow = parentRect.min() + _anchorMin * parentRect.size();
        const glm::vec2 anchorHigh = parentRect.min() + _anchorMax * parentRect.size();
        const glm::vec2 anchorBox = anchorHigh - anchorLow;
        const glm::vec2 size = anchorBox + _sizeDelta;
        const glm::vec2 pivotInParent = anchorLow + anchorBox * _pivot + _anchoredPosition;
        const glm::vec2 axis = PlanarAxis(t.localRotation());
        const glm::vec3 scale = t.localScale();
        // The X axis, the Y axis a quarter turn counter-clockwise from it, and the pivot as
        // origin. The own rectangle is relative to the pivot, so scale and rotation leave that
        // point in place.
        const UiAffine local{axis * scale.x, glm::vec2(-axis.y, axis.x) * scale.y, pivotInParent};
        r.rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
        r.toScreen = parentToScreen * local;
    }
    _resolved = r;
    _dirty = false;
    _parentStamp = parentStamp;
    _usedScale = t.localScale();
    _usedRotation = t.localRotation();
    // A new stamp only after a real rebuild: it makes the children rebuild on their next query,
    // while an unchanged one lets them keep their results.
    _stamp = UiChanges::NextStamp();
    return _resolved;
}

UiRect RectTransform::rect() const {
    return Resolve().rect;
}

UiAffine RectTransform::localToScreen() const {
    return Resolve().toScreen;
}

RectTransform::Geometry RectTransform::geometry() const {
    const Resolved& r = Resolve();
    return {r.rect, r.toScreen};
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    const Resolved& r = Resolve();
    const glm::vec2 lo = r.rect.min();
    const glm::vec2 hi = r.rect.max();
    return {r.toScreen.Apply(lo), r.toScreen.Apply({lo.x, hi.y}), r.toScreen.Apply(hi),
            r.toScreen.Apply({hi.x, lo.y})};
}

UiRect RectTransform::ScreenRect() const {
    const auto corners = ScreenCorners();
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    // Rotation or negative scale can make any corner the extreme one; a 100 x 100 square turned by
    // 45 degrees has bounds about 141 wide.
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPixels) const {
    const Resolved& r = Resolve();
    bool invertible = false;
    const UiAffine toLocal = r.toScreen.Inverse(invertible);
    if (!invertible) {
        return false;
    }
    const glm::vec2 p = toLocal.Apply(screenPixels);
    // A sizeDelta below minus the anchor box gives a negative size, which swaps the two ends;
    // sorting them keeps the test working. Points on the edge count as inside.
    const glm::vec2 lo = glm::min(r.rect.min(), r.rect.max());
    const glm::vec2 hi = glm::max(r.rect.min(), r.rect.max());
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

Canvas* RectTransform::canvas() const {
    return Resolve().canvas;
}

void RectTransform::OnEnabled() {
    // The layout does not depend on the enabled state, so the cache stays valid and only UiChanges
    // is told.
    UiChanges::Mark();
}

void RectTransform::OnDisabled() {
    UiChanges::Mark();
}

RectTransform& CreateUiObject(GameObject& parent, std::string name) {
    GameObject& object = parent.scene().CreateObject(std::move(name), &parent);
    return object.AddComponent<RectTransform>();
}

RectTransform& CreateUiObject(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size) {
    RectTransform& rect = CreateUiObject(parent, std::move(name));
    // One point serves as both anchors and pivot: anchor (1, 1) with position (-10, -10) puts the
    // top-right corner 10 units in from the parent's. With equal anchors the box is empty, so
    // sizeDelta is the size itself.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

} // namespace engine
