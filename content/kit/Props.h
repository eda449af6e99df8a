#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The prison's building blocks: low-poly props of one flat colour on shared meshes and materials.
namespace content {

enum class PropShape { Box, RoundedBox, Cylinder, Sphere };

struct PropDef {
    PropShape shape = PropShape::Box;
    glm::vec3 position{0.0f}; // of the prop's centre, relative to the parent
    glm::vec3 size{1.0f};     // metres
    glm::vec3 eulerDegrees{0.0f};
    glm::vec4 colour{1.0f};
    bool castsShadow = false;
};

// A unit mesh of `shape`, shared through the resource store.
std::shared_ptr<const engine::Mesh> PropMesh(engine::Engine& engine, PropShape shape);
// A material of one colour, shared by every prop of that colour.
std::shared_ptr<engine::Material> PropMaterial(engine::Engine& engine, const glm::vec4& colour);

// A prop as a child of `parent`, sized by its scale (so add nothing scaled under it).
engine::GameObject& AddProp(engine::GameObject& parent, const std::string& name, const PropDef& def);

// "#RRGGBB" to linear colour (for colours written in code as the design gives them).
glm::vec4 Hex(const char* text);

} // namespace content
