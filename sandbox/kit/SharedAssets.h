#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace sandbox {

// Unit-sized shapes, centred on the origin: 1 m along each axis, except the capsule, 1 m wide and
// 2 m tall (so a scale of 0.8, 0.9, 0.8 makes a 1.8 m character). The plane faces +Y; the ramp
// climbs along +Z. Scale the object to size them.
enum class Shape { Box, RoundedBox, Sphere, Cylinder, Capsule, Plane, Ramp };

// The shape's mesh, built once per engine and kept in its resource store as "sandbox/<shape>",
// so every prop of a shape shares one mesh and batches with the others.
std::shared_ptr<const engine::Mesh> UnitMesh(engine::Engine& engine, Shape shape);

// A material of one colour kept in the resource store as "sandbox/<name>"; the same name gives
// the same material. Shared: recolour one renderer through MeshRenderer::material().
std::shared_ptr<engine::Material> ColourMaterial(engine::Engine& engine, const std::string& name,
                                                 const glm::vec4& colour);

} // namespace sandbox
