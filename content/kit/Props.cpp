/*
 * Makes props out of a few unit meshes and flat-colour materials, which the engine's resource
 * store keeps under names built from the shape or the colour. AddProp asks for both, and each is
 * made on first request and found again by name afterwards. Changing a returned material therefore
 * changes every prop that uses it.
 */
#include "content/kit/Props.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/resources/ResourceStore.h"
#include "game/level/LevelJson.h"

#include <cstdio>

namespace content {

std::shared_ptr<const engine::Mesh> PropMesh(engine::Engine& engine, PropShape shape) {
    // Indexed by the value of PropShape, so the order must follow the enum.
    static constexpr const char* kNames[] = {"prison/box", "prison/rounded-box", "prison/cylinder",
                                             "prison/sphere"};
    const std::string name = kNames[static_cast<int>(shape)];
    engine::ResourceStore& store = engine.resources();
    if (auto mesh = engine::FindMesh(store, name)) {
        return mesh;
    }
    const engine::MeshOptions faceted{.flatShaded = true};
    // Each shape measures 1 across (a radius of 0.5 for the round ones), so that a prop's scale
    // equals its size in metres.
    engine::Mesh built = shape == PropShape::RoundedBox ? engine::MakeRoundedBox(glm::vec3(1.0f), 0.1f, 2)
                         : shape == PropShape::Cylinder ? engine::MakeCylinder(0.5f, 1.0f, 10, faceted)
                         : shape == PropShape::Sphere   ? engine::MakeSphere(0.5f, 10, 7, faceted)
                                                        : engine::MakeBox(glm::vec3(1.0f));
    built.name = name;
    auto mesh = engine::ShareMesh(std::move(built));
    engine::RegisterMesh(store, name, mesh);
    return mesh;
}

std::shared_ptr<engine::Material> PropMaterial(engine::Engine& engine, const glm::vec4& colour) {
    char key[64];
    // Three decimals make the key, so reds of 0.5001 and 0.5004 both give 0.500 and, with the
    // other channels equal, share the material made first.
    std::snprintf(key, sizeof key, "prison/colour-%.3f-%.3f-%.3f-%.3f", colour.x, colour.y, colour.z,
                  colour.w);
    engine::ResourceStore& store = engine.resources();
    if (auto material = store.Load<engine::Material>(key)) {
        return material;
    }
    auto material = std::make_shared<engine::Material>(key, colour);
    if (colour.w < 1.0f) {
        material->SetTransparent(true);
    }
    store.Add(key, material);
    return material;
}

engine::GameObject& AddProp(engine::GameObject& parent, const std::string& name, const PropDef& def) {
    engine::Engine& engine = parent.engine();
    engine::GameObject& object = parent.scene().CreateObject(name, &parent);
    object.transform().SetLocalPosition(def.position);
    object.transform().SetLocalEulerAngles(def.eulerDegrees);
    object.transform().SetLocalScale(def.size);
    auto& renderer = object.AddComponent<engine::MeshRenderer>(PropMesh(engine, def.shape),
                                                               PropMaterial(engine, def.colour));
    renderer.SetCastsShadow(def.castsShadow);
    return object;
}

glm::vec4 Hex(const char* text) {
    // Text that does not parse gives opaque magenta instead of an error.
    return prison::ParseColour(text).value_or(glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
}

} // namespace content
