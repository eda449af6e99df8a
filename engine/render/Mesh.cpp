/*
 * Keeps a mesh's derived data in step with its vertex and index streams and checks meshes before
 * they enter the resource store. Nothing refreshes bounds or normals by itself, so code that edits
 * positions calls RecalculateBounds and, for smooth shading, RecalculateNormals. RegisterMesh runs
 * Validate before storing, whereas ShareMesh only wraps the value and checks nothing.
 * MakeFlatShaded builds a new mesh and leaves its input untouched.
 */
#include "engine/render/Mesh.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

#include <string>

namespace engine {

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = Bounds{};
        return;
    }
    // Starting from a real position instead of a default Bounds keeps the origin out of the box
    // when the mesh lies away from it.
    bounds = Bounds{positions.front(), positions.front()};
    for (const glm::vec3& p : positions) {
        bounds.Encapsulate(p);
    }
}

void Mesh::RecalculateNormals() {
    // assign resizes and zeroes in one go, so normals from before an edit cannot leak into the
    // sums.
    normals.assign(positions.size(), glm::vec3(0.0f));
    // The bound stops before an incomplete last triangle: with 7 indices t takes 0 and 3 only.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            continue;
        }
        // The unnormalised cross product weighs each face by its area.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // Unused vertices, degenerate faces and opposite faces that cancel out leave a sum near
        // zero; those normals point up, since dividing would give NaN.
        n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
}

void Mesh::SetColour(const glm::vec4& colour) {
    colours.assign(positions.size(), colour);
}

std::string Mesh::Validate() const {
    const std::size_t n = positions.size();
    // Normals are mandatory, while uvs and colours may also be left empty.
    if (normals.size() != n) {
        return std::to_string(normals.size()) + " normals for " + std::to_string(n) + " positions";
    }
    if (!uvs.empty() && uvs.size() != n) {
        return std::to_string(uvs.size()) + " uvs for " + std::to_string(n) + " positions";
    }
    if (!colours.empty() && colours.size() != n) {
        return std::to_string(colours.size()) + " colours for " + std::to_string(n) + " positions";
    }
    if (indices.size() % 3 != 0) {
        return std::to_string(indices.size()) + " indices is not a whole number of triangles";
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= n) {
            return "index " + std::to_string(indices[i]) + " at " + std::to_string(i) + " is out of range (" +
                   std::to_string(n) + " vertices)";
        }
    }
    return {};
}

Mesh MakeFlatShaded(const Mesh& mesh) {
    Mesh flat;
    flat.name = mesh.name;
    // A stream is carried over only when it has one entry per position; otherwise mesh.uvs[v] or
    // mesh.colours[v] could read past its end.
    const bool hasUvs = mesh.uvs.size() == mesh.positions.size();
    const bool hasColours = mesh.colours.size() == mesh.positions.size();
    flat.positions.reserve(mesh.indices.size());
    flat.normals.reserve(mesh.indices.size());
    flat.indices.reserve(mesh.indices.size());
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t tri[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        if (tri[0] >= mesh.positions.size() || tri[1] >= mesh.positions.size() ||
            tri[2] >= mesh.positions.size()) {
            continue;
        }
        const glm::vec3& a = mesh.positions[tri[0]];
        const glm::vec3 n = glm::cross(mesh.positions[tri[1]] - a, mesh.positions[tri[2]] - a);
        const float length = glm::length(n);
        const glm::vec3 faceNormal = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
        for (std::uint32_t v : tri) {
            // The index is taken before the push, so indices simply count up. A quad of 4 shared
            // vertices and 6 indices becomes 6 vertices with indices 0 to 5.
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(mesh.positions[v]);
            flat.normals.push_back(faceNormal);
            if (hasUvs) {
                flat.uvs.push_back(mesh.uvs[v]);
            }
            if (hasColours) {
                flat.colours.push_back(mesh.colours[v]);
            }
        }
    }
    // Positions that no triangle used were not copied, so these bounds can be smaller than those
    // of the source.
    flat.RecalculateBounds();
    return flat;
}

std::shared_ptr<const Mesh> ShareMesh(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

bool RegisterMesh(ResourceStore& store, const std::string& name, std::shared_ptr<const Mesh> mesh) {
    WARDEN_FAIL_IF(mesh == nullptr, Error, Render, "mesh '" + name + "' not registered: the mesh is null",
                   false);
    // Comes after the null check because Validate dereferences the mesh.
    WARDEN_FAIL_IF(std::string problem = mesh->Validate();
                   !problem.empty(), Error, Render, "mesh '" + name + "' not registered: " + problem, false);
    // The store keeps mutable pointers; readers go through FindMesh, which hands it back const.
    store.Add<Mesh>(name, std::const_pointer_cast<Mesh>(std::move(mesh)));
    return true;
}

std::shared_ptr<const Mesh> FindMesh(ResourceStore& store, const std::string& name) {
    return store.Load<Mesh>(name);
}

} // namespace engine
