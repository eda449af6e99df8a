/*
 * Keeps lists of the scene's live components and flattens the mesh renderers into a draw list
 * grouped for instancing. The Add and Remove overloads all go through one pair of templates, which
 * store a component's list index inside the component itself. Rebuild snapshots the renderers in
 * one pass while counting them per batch, then orders the batches and scatters the snapshots into
 * contiguous ranges. Its result holds shared pointers and copied matrices, so reading it does not
 * touch the renderers again.
 */
#include "engine/render/RenderWorld.h"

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

// Compares addresses, not contents: two materials with equal settings still make two batches.
struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool operator==(const BatchKey& o) const { return mesh == o.mesh && material == o.material; }
};

struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const {
        const std::size_t a = std::hash<const void*>()(k.mesh);
        const std::size_t b = std::hash<const void*>()(k.material);
        // The shifts and the added constant make the mix uneven; with a plain xor, two equal
        // halves would cancel to zero.
        return a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    }
};

} // namespace

RenderWorld::RenderWorld() : _defaultMaterial(std::make_shared<Material>("Default")) {
}

// Each registered component keeps its slot in the list, so leaving costs O(1).
template <class T> void RenderWorld::Register(std::vector<Ref<T>>& list, T& item) {
    // A slot of 0 or more means already listed, so a second Add changes nothing.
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
    // With [A, B, C] and A leaving slot 0, C is copied into slot 0, its stored slot becomes 0 and
    // the tail is popped. A moved reference that yields null has no slot to update.
    gap = list.back();
    if (T* moved = gap.Get()) {
        moved->_renderSlot = slot;
    }
    list.pop_back();
    // Must come last: when the item is itself the tail, the step above has just written its old
    // slot back.
    item._renderSlot = -1;
}

void RenderWorld::Add(MeshRenderer& r) {
    Register(_meshRenderers, r);
}
void RenderWorld::Remove(MeshRenderer& r) {
    Unregister(_meshRenderers, r);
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
    Rebuild();
}

void RenderWorld::Rebuild() {
    _drawables.clear();
    _batches.clear();
    _unsorted.clear();
    _batchOfUnsorted.clear();
    // Maps to an index rather than a pointer, because _batches may reallocate while it grows.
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
        // The current size is the index a new batch will get; for a known key try_emplace leaves
        // the stored index alone.
        auto [it, inserted] = batchOf.try_emplace(BatchKey{r->_mesh.get(), material.get()}, _batches.size());
        if (inserted) {
            // The material is copied here because the drawable below takes it by move. The start
            // stays 0 until all counts are known.
            _batches.push_back(DrawBatch{r->_mesh, material, 0, 0});
        }
        ++_batches[it->second].count;
        const glm::mat4 m = r->transform().localToWorldMatrix();
        _unsorted.push_back(Drawable{r->_mesh, std::move(material), m, r->_mesh->bounds.Transformed(m),
                                     r->_castsShadow, r->InstanceId()});
        _batchOfUnsorted.push_back(it->second);
    }

    // Opaque before transparent, first appearance order kept inside each group.
    std::vector<std::size_t> order(_batches.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t i) { return !_batches[i].material->isTransparent(); });
    // Maps a batch's old index to its sorted one. If batch 0 is transparent with 3 drawables and
    // batch 1 opaque with 2, the order is {1, 0}, position is {1, 0}, and the opaque batch starts
    // at 0, the transparent one at 2.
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
    // The next free place in each batch. The counts add up to the number of snapshots, so each
    // place is filled exactly once, and walking the snapshots forwards keeps their order within a
    // batch.
    std::vector<std::size_t> cursor(_batches.size());
    for (std::size_t b = 0; b < _batches.size(); ++b) {
        cursor[b] = _batches[b].first;
    }
    for (std::size_t i = 0; i < _unsorted.size(); ++i) {
        _drawables[cursor[position[_batchOfUnsorted[i]]]++] = std::move(_unsorted[i]);
    }
}

} // namespace engine
