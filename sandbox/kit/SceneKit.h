#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "sandbox/components/ViewFitter.h"
#include "sandbox/kit/Palette.h"
#include "sandbox/kit/SharedAssets.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Scene;
}

// Building blocks every sandbox scene uses: props of one colour, the floor, and the camera rig.
namespace sandbox {

struct PropDef {
    Shape shape = Shape::Box;
    // Of the prop's centre, relative to the parent (world when it has none).
    glm::vec3 position{0.0f};
    // Metres along each axis (the capsule's unit height is 2 m, see UnitMesh).
    glm::vec3 size{1.0f};
    glm::vec3 eulerDegrees{0.0f};
    glm::vec4 colour = palette::kWhite;
    // Name of the shared material; empty: derived from the colour, so equal colours share one.
    std::string material;
    engine::GameObject* parent = nullptr;
    // A blob shadow under it, for props up to kMaxShadowCasterMetres across: the disc under a wall
    // or a slab would darken the whole floor.
    bool castsShadow = true;
};
inline constexpr float kMaxShadowCasterMetres = 3.0f;

// An object drawn with a unit mesh and a shared colour material, its size given by its scale:
// parent nothing scaled under a prop, use a plain object as the pivot instead.
engine::GameObject& AddProp(engine::Scene& scene, std::string name, const PropDef& def);

// A light floor of `size` (x, z) metres whose top is at y = 0, centred on `centre`, on a wide lawn
// a little lower that reaches the horizon (a tall screen sees far past the floor's edges).
engine::GameObject& AddFloor(engine::Scene& scene, glm::vec2 size, glm::vec3 centre = glm::vec3(0.0f),
                             glm::vec4 colour = palette::kFloor);

// The main camera of a scene: a Camera marked main, a CameraBrain advanced by a
// CameraBrainDriver once per frame, and the AudioListener.
struct CameraRig {
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::CameraBrain> brain;
};
CameraRig AddCameraRig(engine::Scene& scene);

// A virtual camera standing at `position`, turned towards `lookAtPoint`.
engine::VirtualCamera& AddFixedView(engine::Scene& scene, std::string name, const glm::vec3& position,
                                    const glm::vec3& lookAtPoint, int priority = 0,
                                    float fieldOfViewDegrees = 50.0f);

// A virtual camera looking at a composition from the direction of `from`, kept at the distance at
// which the composition's box fits the screen, whatever its shape (a ViewFitter).
engine::VirtualCamera& AddFittedView(engine::Scene& scene, std::string name, const glm::vec3& from,
                                     const ViewFitDef& fit, int priority = 0,
                                     float fieldOfViewDegrees = 50.0f);

// A rig with one fitted view: what most scenes need.
CameraRig AddCameraFraming(engine::Scene& scene, const glm::vec3& from, const ViewFitDef& fit);

} // namespace sandbox
