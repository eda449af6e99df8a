/*
 * Hands out shared meshes and materials by name from the engine's resource store. Both public
 * functions work the same way: form a key, return the stored asset if there is one, otherwise
 * build it, register it and return it. Objects of one engine that ask for the same key therefore
 * hold the same asset.
 */
#include "sandbox/kit/SharedAssets.h"

#include "engine/core/Engine.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/resources/ResourceStore.h"

namespace sandbox {
namespace {

// The names become store keys, so each shape needs its own: two shapes with one name would both
// get whichever mesh was built first.
const char* ShapeName(Shape shape) {
    switch (shape) {
    case Shape::Box:
        return "box";
    case Shape::RoundedBox:
        return "rounded-box";
    case Shape::Sphere:
        return "sphere";
    case Shape::Cylinder:
        return "cylinder";
    case Shape::Capsule:
        return "capsule";
    case Shape::Plane:
        return "plane";
    case Shape::Ramp:
        return "ramp";
    }
    // Reached only by a value outside the enum. BuildUnit falls back to a box as well, so the key
    // and the mesh still agree.
    return "box";
}

engine::Mesh BuildUnit(Shape shape) {
    // Curved shapes are faceted: the low-poly look of the game.
    const engine::MeshOptions faceted{.flatShaded = true};
    switch (shape) {
    case Shape::Box:
        return engine::MakeBox(glm::vec3(1.0f));
    case Shape::RoundedBox:
        return engine::MakeRoundedBox(glm::vec3(1.0f), 0.12f, 2);
    case Shape::Sphere:
        return engine::MakeSphere(0.5f, 12, 8, faceted);
    case Shape::Cylinder:
        return engine::MakeCylinder(0.5f, 1.0f, 12, faceted);
    case Shape::Capsule:
        return engine::MakeCapsule(0.5f, 2.0f, 12, 3, faceted);
    case Shape::Plane:
        return engine::MakePlane(glm::vec2(1.0f));
    case Shape::Ramp:
        return engine::MakeRamp(glm::vec3(1.0f));
    }
    return engine::MakeBox(glm::vec3(1.0f));
}

} // namespace

std::shared_ptr<const engine::Mesh> UnitMesh(engine::Engine& engine, Shape shape) {
    const std::string name = std::string("sandbox/") + ShapeName(shape);
    engine::ResourceStore& store = engine.resources();
    if (auto mesh = engine::FindMesh(store, name)) {
        return mesh;
    }
    engine::Mesh built = BuildUnit(shape);
    // Named while still a local value, before it moves into shared ownership.
    built.name = name;
    auto mesh = engine::ShareMesh(std::move(built));
    engine::RegisterMesh(store, name, mesh);
    return mesh;
}

std::shared_ptr<engine::Material> ColourMaterial(engine::Engine& engine, const std::string& name,
                                                 const glm::vec4& colour) {
    const std::string key = "sandbox/" + name;
    engine::ResourceStore& store = engine.resources();
    // On a hit the `colour` argument is ignored: asking for "wall" in blue and later in red
    // returns the blue material both times.
    if (auto material = store.Load<engine::Material>(key)) {
        return material;
    }
    auto material = std::make_shared<engine::Material>(key, colour);
    store.Add(key, material);
    return material;
}

} // namespace sandbox
