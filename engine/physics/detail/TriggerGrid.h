#pragma once

#include "engine/physics/Shape.h"

#include <cstdint>
#include <vector>

namespace engine {

// Broadphase of the physics world: a hashed uniform grid over the ground plane (x, z), rebuilt
// every physics step (from the triggers' bounds for the overlaps, from every collider's for the
// queries). Queries return a superset of the ids whose bounds overlap, each id once. Bounds that
// span too many cells are kept in a short list that every query visits, and a query that spans
// too many cells visits every id.
class TriggerGrid {
public:
    explicit TriggerGrid(float cellSizeMetres = 4.0f) {
        SetCellSize(cellSizeMetres);
        Build(); // empty, and ready for queries
    }

    // Cell edge in metres; refused (kept) when not positive and finite.
    bool SetCellSize(float metres);
    float cellSize() const { return _cellSize; }

    // Empties the grid; ids inserted until the next reset are below `idLimit`.
    void Reset(std::uint32_t idLimit);
    // Bounds must be finite.
    void Insert(std::uint32_t id, const Aabb& bounds);
    // Links the inserted ids; call once after the inserts and before the queries.
    void Build();

    // True when every query that meets `now` also visits an id inserted with `inserted` (its
    // cells hold all of `now`'s, or it is visited by every query).
    bool Covers(const Aabb& inserted, const Aabb& now) const;

    template <class Visit> void Query(const Aabb& bounds, Visit&& visit) {
        CellRange range;
        if (!RangeOf(bounds, range) || range.count() > kMaxCellsPerQuery) {
            for (std::uint32_t id : _ids) {
                visit(id);
            }
            return;
        }
        const std::uint32_t stamp = NextStamp();
        for (int cz = range.z0; cz <= range.z1; ++cz) {
            for (int cx = range.x0; cx <= range.x1; ++cx) {
                for (std::int32_t n = _heads[Hash(cx, cz) & _mask]; n >= 0; n = _nodes[n].next) {
                    const Node& node = _nodes[n];
                    if (node.cx == cx && node.cz == cz && _stamps[node.id] != stamp) {
                        _stamps[node.id] = stamp;
                        visit(node.id);
                    }
                }
            }
        }
        for (std::uint32_t id : _oversized) {
            visit(id);
        }
    }

private:
    static constexpr int kMaxCellsPerItem = 64;
    static constexpr int kMaxCellsPerQuery = 256;

    struct CellRange {
        int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
        long long count() const { return (long long)(x1 - x0 + 1) * (long long)(z1 - z0 + 1); }
    };
    struct Node {
        std::int32_t cx;
        std::int32_t cz;
        std::uint32_t id;
        std::int32_t next;
    };

    bool RangeOf(const Aabb& bounds, CellRange& out) const;
    static std::uint32_t Hash(int cx, int cz) {
        return (static_cast<std::uint32_t>(cx) * 73856093u) ^ (static_cast<std::uint32_t>(cz) * 19349663u);
    }
    std::uint32_t NextStamp();

    float _cellSize = 4.0f;
    float _inverseCellSize = 0.25f;
    std::vector<std::int32_t> _heads;
    std::uint32_t _mask = 0;
    std::vector<Node> _nodes;
    std::vector<std::uint32_t> _ids;
    std::vector<std::uint32_t> _oversized;
    std::vector<std::uint32_t> _stamps;
    std::uint32_t _stamp = 0;
};

} // namespace engine
