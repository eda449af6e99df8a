#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class DecalProjector;
class Engine;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

// One mesh to draw this frame. It holds its mesh and material, so it stays valid even after
// its renderer is destroyed.
struct Drawable {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    glm::mat4 localToWorld{1.0f};
    Bounds worldBounds;
    bool castsShadow = true;
    // InstanceId of the renderer it came from.
    std::uint64_t rendererId = 0;
};

// Drawables sharing a mesh and a material: drawables()[first, first + count), one instanced draw.
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    std::size_t first = 0;
    std::size_t count = 0;
};

// What the scene shows, for a renderer to read: mesh renderers, particle systems, decals and
// lines register here while they are live (enabled, on an object active in the hierarchy) and
// leave when switched off, deactivated or destroyed. Get it with engine.System<RenderWorld>().
// Each frame, in LateAnimate, it advances the particle systems by the scaled delta (after all
// movement of the frame); in Render it brings the draw list of mesh renderers up to date.
//
// The draw list is kept, not remade: a renderer added, removed, switched on or off, or given
// another mesh, material (or material instance) or shadow setting, and a material turning
// transparent or opaque, make the next Render rebuild it; otherwise Render only refreshes the
// matrices and bounds of the renderers whose transform or an ancestor's changed since the last
// frame (Transform::hierarchyChangeStamp), and a frame in which no transform of the engine
// changed costs nothing.
class RenderWorld : public EngineSystem {
public:
    SystemKind kind() const override { return SystemKind::RenderWorld; }
    explicit RenderWorld(Engine& engine);

    // The draw list as of the last Render hook (or Rebuild call): every live renderer that has
    // a mesh, sorted so that each batch is contiguous. Renderers without a material draw with
    // defaultMaterial().
    const std::vector<Drawable>& drawables() const { return _drawables; }

    // Whether Render keeps the draw list up every frame (the default). A run that draws nothing
    // for a while (headless, a picture only at the end) switches it off; switched back on, the
    // list is rebuilt whole at the next Render or Sync.
    bool keptUp() const { return _keptUp; }
    void SetKeptUp(bool keptUp);
    // Brings the draw list up to date now, as Render does (for a draw outside the engine's step).
    void Sync();
    // Opaque batches first, then transparent ones; each group in the order its first renderer
    // registered. Within a batch, drawables keep registration order.
    const std::vector<DrawBatch>& batches() const { return _batches; }
    // Rebuilds the draw list from the live renderers now.
    void Rebuild();
    // Drawables whose matrix the last Render refreshed (all of them when it rebuilt the list).
    std::size_t refreshedLastFrame() const { return _refreshed; }

    const std::shared_ptr<Material>& defaultMaterial() const { return _defaultMaterial; }

    // Live components, in no promised order (removal moves the last one into the gap).
    const std::vector<Ref<MeshRenderer>>& meshRenderers() const { return _meshRenderers; }
    const std::vector<Ref<ParticleSystem>>& particleSystems() const { return _particleSystems; }
    const std::vector<Ref<DecalProjector>>& decals() const { return _decals; }
    const std::vector<Ref<LineRenderer>>& lines() const { return _lines; }

    void LateAnimate(const Time& time) override;
    void Render(const Time& time) override;

private:
    friend class MeshRenderer;
    friend class ParticleSystem;
    friend class DecalProjector;
    friend class LineRenderer;
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void Add(DecalProjector& d);
    void Remove(DecalProjector& d);
    void Add(LineRenderer& l);
    void Remove(LineRenderer& l);
    template <class T> static void Register(std::vector<Ref<T>>& list, T& item);
    template <class T> static void Unregister(std::vector<Ref<T>>& list, T& item);
    // A mesh renderer's mesh, material or shadow setting changed: the list is rebuilt.
    void MarkChanged() { _stale = true; }
    bool BatchesTurnedTransparentOrOpaque() const;
    void RefreshMoved();

    Engine& _engine;
    std::shared_ptr<Material> _defaultMaterial;
    std::vector<Ref<MeshRenderer>> _meshRenderers;
    std::vector<Ref<ParticleSystem>> _particleSystems;
    std::vector<Ref<DecalProjector>> _decals;
    std::vector<Ref<LineRenderer>> _lines;

    std::vector<Drawable> _drawables;
    std::vector<DrawBatch> _batches;
    // Parallel to _drawables: the renderer each came from. Any removal makes the list stale, so
    // these are alive whenever the list is not.
    std::vector<const MeshRenderer*> _drawnBy;
    std::vector<bool> _batchTransparent; // parallel to _batches, as sorted
    bool _stale = true;
    bool _keptUp = true;
    std::uint64_t _clockAtUpdate = 0; // the engine's transform clock when the list was last updated
    std::size_t _refreshed = 0;
    // Scratch of Rebuild, kept to avoid allocating every frame.
    std::vector<Drawable> _unsorted;
    std::vector<std::size_t> _batchOfUnsorted;
    std::vector<const MeshRenderer*> _unsortedBy;
};

} // namespace engine
