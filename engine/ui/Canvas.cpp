/*
 * Holds the settings that decide how many screen pixels a canvas unit covers and derives the scale
 * factor from them on demand. Setters refuse unusable numbers and keep the old value, which lets
 * scaleFactor divide and take logarithms without checks of its own. Accepted settings are
 * announced through UiChanges, and a canvas is registered with the UiInputSystem from enabling to
 * disabling.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiInputSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The finite test is needed besides the comparison because infinity is also greater than 0.
bool IsPositiveSize(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && v.x > 0 && v.y > 0;
}
} // namespace

// The new stamp tells the layout cache that this canvas changed; the mark is the general signal
// that something in the interface did.
void Canvas::Changed() {
    _stamp = UiChanges::NextStamp();
    UiChanges::Mark();
}

void Canvas::SetReferenceResolution(glm::vec2 pixels) {
    WARDEN_FAIL_IF(!IsPositiveSize(pixels), Warning, UI,
                   "Canvas: reference resolution must be positive; kept the previous value");
    _referenceResolution = pixels;
    Changed();
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
    WARDEN_FAIL_IF(!IsPositiveSize(pixels), Warning, UI,
                   "Canvas: screen size must be positive; kept the previous value");
    _screenSize = pixels;
    Changed();
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    _scaleMode = mode;
    Changed();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    WARDEN_FAIL_IF(!std::isfinite(match), Warning, UI,
                   "Canvas: match value is not a number; kept the previous value");
    _match = std::clamp(match, 0.0f, 1.0f);
    Changed();
}

void Canvas::SetConstantScaleFactor(float scale) {
    WARDEN_FAIL_IF(!std::isfinite(scale) || scale <= 0, Warning, UI,
                   "Canvas: constant scale factor must be positive; kept the previous value");
    _constantScale = scale;
    Changed();
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    // The order has no part in the scale or the canvas size, so the layout stamp stays as it is
    // and cached layouts remain valid.
    UiChanges::Mark();
}

float Canvas::scaleFactor() const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return _constantScale;
    }
    // Interpolating the logarithms keeps a 2x wider and 2x shorter screen at scale 1.
    const float logWidth = std::log2(_screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(_screenSize.y / _referenceResolution.y);
    // With a 1080 x 1920 reference and a 2160 x 1920 screen the logarithms are 1 and 0: match 0
    // gives 2, match 1 gives 1, and 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject().parent();
    // Starting at the parent keeps this canvas out of its own search.
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

void Canvas::OnCreate() {
    if (gameObject().GetComponent<RectTransform>() == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
    Changed();
}

void Canvas::OnEnabled() {
    UiChanges::Mark();
    engine().System<UiInputSystem>().AddCanvas(*this);
}

void Canvas::OnDisabled() {
    UiChanges::Mark();
    // The lookup may find no system, in which case there is nothing to unregister from.
    if (auto* system = engine().FindSystem<UiInputSystem>()) {
        system->RemoveCanvas(*this);
    }
}

Canvas& CreateCanvas(Scene& scene, std::string name) {
    GameObject& object = scene.CreateObject(std::move(name));
    // Added before the canvas so that OnCreate finds it and does not add another.
    object.AddComponent<RectTransform>();
    return object.AddComponent<Canvas>();
}

} // namespace engine
