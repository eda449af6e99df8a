#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <optional>

namespace engine {

// Options shared by every procedural builder.
struct MeshOptions {
    // Split vertices per triangle, each with its face normal (the low-poly look).
    bool flatShaded = false;
    // When set, the mesh gets a colour stream filled with this colour.
    std::optional<glm::vec4> vertexColour;
};

// Procedural shapes, all centred on the origin, with +Y up. Sizes are full lengths in metres.
// A size or count out of range is logged and replaced by the nearest usable value, so a
// builder always returns a well-formed mesh. Curved shapes touch their bounds exactly when
// `sides` is a multiple of 4 (and `rings` even for the sphere).

Mesh MakeBox(const glm::vec3& size, const MeshOptions& options = {});
// A box whose edges and corners are rounded with `bevelRadius` (at most half the smallest side).
// `bevelSegments`: quad rows across each rounded edge, rounded up to an even number.
Mesh MakeRoundedBox(const glm::vec3& size, float bevelRadius, int bevelSegments = 4,
                    const MeshOptions& options = {});
// Upright cylinder with closed caps; `height` along Y.
Mesh MakeCylinder(float radius, float height, int sides = 16, const MeshOptions& options = {});
// Upright capsule; `height` is the full height including both caps (at least 2 * radius).
// `capRings`: latitude bands per hemisphere.
Mesh MakeCapsule(float radius, float height, int sides = 16, int capRings = 4,
                 const MeshOptions& options = {});
// Latitude-longitude sphere: `sides` around Y, `rings` latitude bands from pole to pole.
Mesh MakeSphere(float radius, int sides = 16, int rings = 8, const MeshOptions& options = {});
// Flat rectangle in the XZ plane facing +Y, `size` = (x, z), split into a grid of quads.
Mesh MakePlane(const glm::vec2& size, int subdivisionsX = 1, int subdivisionsZ = 1,
               const MeshOptions& options = {});
// Wedge on a size.x by size.z footprint whose top slopes from the bottom edge at -Z up to the
// full height at +Z: walking along +Z climbs it. Faces: bottom, back (+Z), slope, two sides.
Mesh MakeRamp(const glm::vec3& size, const MeshOptions& options = {});

} // namespace engine
