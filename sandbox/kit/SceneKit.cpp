/*
 * Assembles the objects a scene starts from: props, floor and cameras. Props and floor go through
 * AddProp, which takes meshes and materials from the shared asset functions, so repeated shapes
 * and colours reuse the same resources. The camera functions build on each other: framing makes a
 * rig and a fitted view, and a fitted view is a fixed view with a ViewFitter added.
 */
#include "sandbox/kit/SceneKit.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "sandbox/components/CameraBrainDriver.h"

#include <algorithm>
#include <cstdio>

namespace sandbox {
namespace {

// Three decimals decide which colours count as equal: closer ones get the same key and so the same
// material. The warm cream floor gives "colour-0.950-0.920-0.850-1.000", which fits the buffer
// with room to spare.
std::string ColourKey(const glm::vec4& c) {
    char text[48];
    std::snprintf(text, sizeof text, "colour-%.3f-%.3f-%.3f-%.3f", c.x, c.y, c.z, c.w);
    return text;
}

} // namespace

engine::GameObject& AddProp(engine::Scene& scene, std::string name, const PropDef& def) {
    engine::Engine& engine = scene.engine();
    engine::GameObject& object = scene.CreateObject(std::move(name), def.parent);
    engine::Transform& t = object.transform();
    t.SetLocalPosition(def.position);
    t.SetLocalEulerAngles(def.eulerDegrees);
    t.SetLocalScale(def.size);
    auto& renderer = object.AddComponent<engine::MeshRenderer>(
        UnitMesh(engine, def.shape),
        ColourMaterial(engine, def.material.empty() ? ColourKey(def.colour) : def.material, def.colour));
    // Only the ground footprint counts, so a pole 0.3 by 6 by 0.3 may cast a shadow while a wall 4
    // m long may not. Exactly 3 m still does.
    renderer.SetCastsShadow(def.castsShadow && std::max(def.size.x, def.size.z) <= kMaxShadowCasterMetres);
    return object;
}

engine::GameObject& AddFloor(engine::Scene& scene, glm::vec2 size, glm::vec3 centre, glm::vec4 colour) {
    constexpr float kThickness = 0.2f;
    constexpr float kLawnMetres = 400.0f;
    AddProp(scene, "Lawn",
            {.shape = Shape::Plane,
             .position = {centre.x, -kThickness, centre.z},
             .size = {kLawnMetres, 1.0f, kLawnMetres},
             .colour = palette::kLawn,
             .castsShadow = false});
    return AddProp(scene, "Floor",
                   {.shape = Shape::Box,
                    .position = centre - glm::vec3(0, kThickness * 0.5f, 0),
                    .size = {size.x, kThickness, size.y},
                    .colour = colour,
                    .castsShadow = false});
}

CameraRig AddCameraRig(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("Main Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetClipPlanes(0.3f, 300.0f);
    auto& brain = object.AddComponent<engine::CameraBrain>();
    brain.SetDefaultBlendSeconds(1.0f);
    object.AddComponent<CameraBrainDriver>(brain);
    object.AddComponent<engine::AudioListener>();
    return {camera, brain};
}

engine::VirtualCamera& AddFixedView(engine::Scene& scene, std::string name, const glm::vec3& position,
                                    const glm::vec3& lookAtPoint, int priority, float fieldOfViewDegrees) {
    engine::GameObject& object = scene.CreateObject(std::move(name));
    object.transform().SetPosition(position);
    object.transform().LookAt(lookAtPoint);
    auto& view = object.AddComponent<engine::VirtualCamera>();
    view.SetPriority(priority);
    view.SetFieldOfView(fieldOfViewDegrees);
    return view;
}

engine::VirtualCamera& AddFittedView(engine::Scene& scene, std::string name, const glm::vec3& from,
                                     const ViewFitDef& fit, int priority, float fieldOfViewDegrees) {
    engine::VirtualCamera& view =
        AddFixedView(scene, std::move(name), from, fit.centre, priority, fieldOfViewDegrees);
    // The fitter derives its viewing direction from the object's position, so the view has to
    // stand at `from` first. After that only the direction of `from` matters, as the fitter
    // replaces the distance.
    view.gameObject().AddComponent<ViewFitter>(fit);
    return view;
}

CameraRig AddCameraFraming(engine::Scene& scene, const glm::vec3& from, const ViewFitDef& fit) {
    CameraRig rig = AddCameraRig(scene);
    AddFittedView(scene, "View", from, fit);
    return rig;
}

} // namespace sandbox
