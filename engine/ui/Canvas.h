#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace engine {

class GameObject;
class RectTransform;
class Scene;

enum class CanvasScaleMode {
    // Canvas units are pixels times `constantScaleFactor`.
    ConstantPixelSize,
    // Canvas units scale with the screen relative to the reference resolution.
    ScaleWithScreenSize,
};

// The root of an interface hierarchy, on a root object with a RectTransform. Its rectangle is the
// whole screen; children are laid out in canvas units (reference pixels), and
// units * scaleFactor() = screen pixels. Canvases register with the UiInputSystem while enabled.
// A canvas below another canvas is laid out as a plain element and does not sort on its own.
class Canvas : public Component {
public:
    // Reference resolution in pixels (default portrait 1080 x 1920). Non-positive sizes are refused.
    glm::vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 pixels);
    // The screen (or window) size in pixels, set by the front end (through the UiInputSystem for all
    // canvases at once). Until set it equals the reference resolution.
    glm::vec2 screenSize() const { return _screenSize; }
    void SetScreenSize(glm::vec2 pixels);

    CanvasScaleMode scaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode);
    // 0 = fit the width, 1 = fit the height, between: log-average of both ratios (default 0.5).
    float matchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    float constantScaleFactor() const { return _constantScale; }
    void SetConstantScaleFactor(float scale);

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units: screenSize / scaleFactor.
    glm::vec2 sizeInUnits() const { return _screenSize / scaleFactor(); }

    // Higher sort orders draw over lower ones and receive the pointer first.
    int sortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);

    // Changes on every setting change; the layout cache compares it.
    std::uint64_t layoutStamp() const { return _stamp; }
    // Not below another canvas.
    bool isRootCanvas() const;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Changed();

    glm::vec2 _referenceResolution{1080, 1920};
    glm::vec2 _screenSize{1080, 1920};
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float _match = 0.5f;
    float _constantScale = 1.0f;
    int _sortOrder = 0;
    std::uint64_t _stamp = UiChanges::NextStamp();
};

// A new root object with a RectTransform and a Canvas.
Canvas& CreateCanvas(Scene& scene, std::string name);

} // namespace engine
