#pragma once

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Draws a shared mesh with a material at its object's transform. It is listed in the
// RenderWorld while it is enabled and its object is active in the hierarchy: switching the
// component off (SetEnabled(false)) or deactivating the object hides it.
//
// Materials, copy on write: sharedMaterial() is the material this renderer shares with others;
// editing it changes all of them. material() gives this renderer its own instance, copied
// from the shared one on the first call and returned by every later call; edits to it touch no
// one else. Once an instance exists it is what gets drawn, and it no longer follows edits of
// the shared material. SetSharedMaterial drops the instance.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<const Mesh>& mesh() const { return _mesh; }
    // A malformed mesh is refused with an error line and the current one kept; null clears it.
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    const std::shared_ptr<Material>& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance, made on the first call (from a default material when no
    // shared one is set). The reference stays valid until SetSharedMaterial or destruction.
    Material& material();
    bool hasMaterialInstance() const { return _instance != nullptr; }
    // What is drawn: the instance when there is one, else the shared material (may be null).
    const std::shared_ptr<Material>& drawnMaterial() const {
        return _instance != nullptr ? _instance : _sharedMaterial;
    }

    // Whether a blob shadow is drawn under it.
    bool castsShadow() const { return _castsShadow; }
    void SetCastsShadow(bool castsShadow);

    // The mesh's bounds (a point at the origin without a mesh), and those moved into the world.
    Bounds localBounds() const;
    Bounds worldBounds() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderWorld;
    // Tells the render world, while listed there, that its draw list must be rebuilt.
    void MarkDrawChanged();
    std::shared_ptr<const Mesh> _mesh;
    std::shared_ptr<Material> _sharedMaterial;
    std::shared_ptr<Material> _instance;
    bool _castsShadow = true;
    int _renderSlot = -1;
};

} // namespace engine
