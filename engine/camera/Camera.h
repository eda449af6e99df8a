#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Engine;

// A half-line for picking: origin + direction * distance, direction of unit length.
struct CameraRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective camera looking along its object's forward (+Z), +Y up, +X right (left-handed).
// Viewport coordinates run 0..1 with (0, 0) at the bottom left; screen coordinates are pixels of
// the viewport with (0, 0) at the bottom left too (front ends flip their window's y).
class Camera : public Component {
public:
    // The enabled camera marked main (the first of them), else the first enabled camera, else null.
    static Camera* Main(Engine& engine);
    bool isMain() const { return _isMain; }
    void SetMain(bool isMain) { _isMain = isMain; }

    // Vertical field of view in degrees, kept within 1..179 (other values are refused, logged).
    float fieldOfViewDegrees() const { return _fieldOfViewDegrees; }
    void SetFieldOfView(float degrees);
    float nearClip() const { return _near; }
    float farClip() const { return _far; }
    // Needs 0 < near < far; otherwise refused and logged.
    void SetClipPlanes(float nearDistance, float farDistance);

    // Pixel size of the viewport, set by the front end (default 1280 x 720); sets the aspect.
    void SetViewportSize(int widthPixels, int heightPixels);
    int viewportWidth() const { return _width; }
    int viewportHeight() const { return _height; }
    float aspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }

    // From the object's current world pose (scale ignored).
    glm::mat4 viewMatrix() const;
    // OpenGL depth range (-1..1).
    glm::mat4 projectionMatrix() const;

    // x, y in viewport units (outside 0..1 when off screen); z = distance along the view
    // direction, negative behind the camera (x and y are then mirrored and meaningless).
    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
    // As WorldToViewportPoint, with x and y in pixels.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // The ray from the near plane through a viewport point.
    CameraRay ViewportPointToRay(float x, float y) const;
    CameraRay ScreenPointToRay(float xPixels, float yPixels) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool _isMain = false;
    float _fieldOfViewDegrees = 60;
    float _near = 0.3f;
    float _far = 1000;
    int _width = 1280;
    int _height = 720;
};

} // namespace engine
