/*
 * Tracks live render components and turns the mesh renderers into a draw list grouped by mesh and
 * material. Adding or removing a mesh renderer sets the stale flag; at Render, Sync either
 * rebuilds the list whole or overwrites the matrices and bounds of moved entries in place. A
 * rebuild gathers drawables in list order, counts them per batch, then deals them into contiguous
 * ranges. Both paths store the engine's transform clock, against which the next Sync judges
 * movement.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// Compares by address, so two materials with equal contents still make two batches. The raw
// pointers stay valid while the map lives, because the batch pushed with each new key holds both
// objects.
struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool operator==(const BatchKey& o) const { return mesh == o.mesh && material == o.material; }
};

struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const {
        const std::size_t a = std::hash<const void*>()(k.mesh);
        const std::size_t b = std::hash<const void*>()(k.material);
        return a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    }
};

} // namespace

RenderWorld::RenderWorld(Engine& engine)
    : _engine(engine), _defaultMaterial(std::make_shared<Material>("Default")) {
}

// Each registered component keeps its slot in the list, so leaving costs O(1).
template <class T> void RenderWorld::Register(std::vector<Ref<T>>& list, T& item) {
    if (item._renderSlot >= 0) {
        return;
    }
    item._renderSlot = static_cast<int>(list.size());
    list.emplace_back(item);
}

template <class T> void RenderWorld::Unregister(std::vector<Ref<T>>& list, T& item) {
    const int slot = item._renderSlot;
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) {
        return;
    }
    auto& gap = list[static_cast<std::size_t>(slot)];
    // The last entry fills the gap and learns its new slot: removing A from [A, B, C] leaves [C,
    // B] with C at slot 0.
    gap = list.back();
    if (T* moved = gap.Get()) {
        moved->_renderSlot = slot;
    }
    list.pop_back();
    // Has to follow the move: when the item is itself the last entry, the step above writes its
    // old slot back into it.
    item._renderSlot = -1;
}

void RenderWorld::Add(MeshRenderer& r) {
    Register(_meshRenderers, r);
    _stale = true;
}
void RenderWorld::Remove(MeshRenderer& r) {
    Unregister(_meshRenderers, r);
    // The draw list still holds a raw pointer to this renderer in _drawnBy; the flag makes the
    // next Sync rebuild before RefreshMoved could follow it.
    _stale = true;
}
void RenderWorld::Add(ParticleSystem& p) {
    Register(_particleSystems, p);
}
void RenderWorld::Remove(ParticleSystem& p) {
    Unregister(_particleSystems, p);
}
void RenderWorld::Add(DecalProjector& d) {
    Register(_decals, d);
}
void RenderWorld::Remove(DecalProjector& d) {
    Unregister(_decals, d);
}
void RenderWorld::Add(LineRenderer& l) {
    Register(_lines, l);
}
void RenderWorld::Remove(LineRenderer& l) {
    Unregister(_lines, l);
}

void RenderWorld::LateAnimate(const Time& time) {
    // Simulating runs no user code, so the list cannot change under the loop.
    for (const auto& ref : _particleSystems) {
        if (ParticleSystem* p = ref.Get()) {
            p->Simulate(time.deltaTime);
        }
    }
}

void RenderWorld::Render(const Time&) {
    if (_keptUp) {
        Sync();
    }
}

void RenderWorld::SetKeptUp(bool keptUp) {
    _keptUp = keptUp;
    if (!keptUp) {
        // Nothing is refreshed meanwhile: the next update starts from scratch.
        _stale = true;
    }
}

void RenderWorld::Sync() {
    if (_stale || BatchesTurnedTransparentOrOpaque()) {
        Rebuild();
        return;
    }
    // Reset before the clock test, so a frame without movement reports zero refreshed drawables.
    _refreshed = 0;
    if (_engine.transformClock() != _clockAtUpdate) {
        RefreshMoved();
    }
}

bool RenderWorld::BatchesTurnedTransparentOrOpaque() const {
    for (std::size_t b = 0; b < _batches.size(); ++b) {
        if (_batches[b].material->isTransparent() != _batchTransparent[b]) {
            return true;
        }
    }
    return false;
}

void RenderWorld::RefreshMoved() {
    for (std::size_t i = 0; i < _drawables.size(); ++i) {
        const MeshRenderer* r = _drawnBy[i];
        // Strictly greater: with the clock at 10 on the last update, a stamp of 12 is refreshed
        // and one of 10 is already in the matrix.
        if (r->transform().hierarchyChangeStamp() > _clockAtUpdate) {
            Drawable& d = _drawables[i];
            d.localToWorld = r->transform().localToWorldMatrix();
            d.worldBounds = d.mesh->bounds.Transformed(d.localToWorld);
            ++_refreshed;
        }
    }
    _clockAtUpdate = _engine.transformClock();
}

void RenderWorld::Rebuild() {
    _drawables.clear();
    _batches.clear();
    _unsorted.clear();
    _batchOfUnsorted.clear();
    _unsortedBy.clear();
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> batchOf;
    for (const auto& ref : _meshRenderers) {
        const MeshRenderer* r = ref.Get();
        if (r == nullptr || r->_mesh == nullptr || r->_mesh->indices.empty()) {
            continue;
        }
        std::shared_ptr<const Material> material = r->drawnMaterial();
        if (material == nullptr) {
            material = _defaultMaterial;
        }
        // The index offered is the batch count before the push, so a new key gets the place its
        // batch is about to take; a known key keeps its old one.
        auto [it, inserted] = batchOf.try_emplace(BatchKey{r->_mesh.get(), material.get()}, _batches.size());
        if (inserted) {
            _batches.push_back(DrawBatch{r->_mesh, material, 0, 0});
        }
        ++_batches[it->second].count;
        const glm::mat4 m = r->transform().localToWorldMatrix();
        _unsorted.push_back(Drawable{r->_mesh, std::move(material), m, r->_mesh->bounds.Transformed(m),
                                     r->_castsShadow, r->InstanceId()});
        _batchOfUnsorted.push_back(it->second);
        _unsortedBy.push_back(r);
    }

    // Opaque before transparent, first appearance order kept inside each group.
    std::vector<std::size_t> order(_batches.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Only indices move here. With batches 0 opaque, 1 transparent, 2 opaque holding 2, 1 and 3
    // drawables, order becomes 0, 2, 1 and the ranges start at 0, 2 and 5.
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t i) { return !_batches[i].material->isTransparent(); });
    std::vector<std::size_t> position(_batches.size());
    std::vector<DrawBatch> sorted;
    sorted.reserve(_batches.size());
    std::size_t first = 0;
    for (std::size_t i : order) {
        position[i] = sorted.size();
        sorted.push_back(std::move(_batches[i]));
        sorted.back().first = first;
        first += sorted.back().count;
    }
    _batches = std::move(sorted);

    _drawables.resize(_unsorted.size());
    _drawnBy.resize(_unsorted.size());
    std::vector<std::size_t> cursor(_batches.size());
    _batchTransparent.resize(_batches.size());
    for (std::size_t b = 0; b < _batches.size(); ++b) {
        cursor[b] = _batches[b].first;
        _batchTransparent[b] = _batches[b].material->isTransparent();
    }
    for (std::size_t i = 0; i < _unsorted.size(); ++i) {
        // _batchOfUnsorted holds the index from before sorting, position translates it, and the
        // cursor hands out the next free place in that range. The counts add up to the list size,
        // so each place is filled once; in the example above the drawable of old batch 1 lands at
        // 5.
        const std::size_t at = cursor[position[_batchOfUnsorted[i]]]++;
        _drawables[at] = std::move(_unsorted[i]);
        _drawnBy[at] = _unsortedBy[i];
    }
    _stale = false;
    _clockAtUpdate = _engine.transformClock();
    _refreshed = _drawables.size();
}

} // namespace engine
