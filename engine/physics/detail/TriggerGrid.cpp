/*
 * Maps boxes to cells on the x, z plane and stores one node per covered cell, chained by hash
 * bucket. Reset, Insert for each id, then Build is the required order, since queries follow the
 * chains that only Build links. Stamps let a query visit an id once though it sits in several
 * cells.
 */
#include "engine/physics/detail/TriggerGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Cell coordinates stay far inside int range; positions beyond this are clamped into the edge cells.
constexpr float kMaxCoordinate = 1.0e6f;

// Floor, not truncation, keeps negative cells apart: with 4 m cells, -1 gives cell -1, not 0.
int CellOf(float coordinate, float inverseCellSize) {
    const float clamped = std::clamp(coordinate, -kMaxCoordinate, kMaxCoordinate);
    return static_cast<int>(std::floor(clamped * inverseCellSize));
}
} // namespace

bool TriggerGrid::SetCellSize(float metres) {
    // The negated test also refuses NaN.
    if (!(metres > 0.0f) || !std::isfinite(metres)) {
        return false;
    }
    _cellSize = metres;
    _inverseCellSize = 1.0f / metres;
    return true;
}

void TriggerGrid::Reset(std::uint32_t idLimit) {
    _nodes.clear();
    _ids.clear();
    _oversized.clear();
    // Old stamps may stay, as NextStamp never repeats one without clearing them.
    if (_stamps.size() < idLimit) {
        _stamps.resize(idLimit, 0);
    }
}

bool TriggerGrid::RangeOf(const Aabb& bounds, CellRange& out) const {
    if (!bounds.isFinite()) {
        return false;
    }
    out.x0 = CellOf(bounds.min.x, _inverseCellSize);
    out.z0 = CellOf(bounds.min.z, _inverseCellSize);
    out.x1 = CellOf(bounds.max.x, _inverseCellSize);
    out.z1 = CellOf(bounds.max.z, _inverseCellSize);
    return true;
}

bool TriggerGrid::Covers(const Aabb& inserted, const Aabb& now) const {
    CellRange outer;
    // Insert put such bounds in the oversized list, which every query visits.
    if (!RangeOf(inserted, outer) || outer.count() > kMaxCellsPerItem) {
        return true;
    }
    CellRange inner;
    return RangeOf(now, inner) && inner.x0 >= outer.x0 && inner.z0 >= outer.z0 && inner.x1 <= outer.x1 &&
           inner.z1 <= outer.z1;
}

void TriggerGrid::Insert(std::uint32_t id, const Aabb& bounds) {
    _ids.push_back(id);
    CellRange range;
    if (!RangeOf(bounds, range) || range.count() > kMaxCellsPerItem) {
        _oversized.push_back(id);
        return;
    }
    for (int cz = range.z0; cz <= range.z1; ++cz) {
        for (int cx = range.x0; cx <= range.x1; ++cx) {
            _nodes.push_back({cx, cz, id, -1});
        }
    }
}

void TriggerGrid::Build() {
    // A power of two, so the mask can replace a modulo; 10 nodes get 32 buckets.
    std::size_t buckets = 16;
    while (buckets < _nodes.size() * 2) {
        buckets *= 2;
    }
    _heads.assign(buckets, -1);
    _mask = static_cast<std::uint32_t>(buckets - 1);
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        Node& node = _nodes[i];
        std::int32_t& head = _heads[Hash(node.cx, node.cz) & _mask];
        node.next = head;
        head = static_cast<std::int32_t>(i);
    }
}

std::uint32_t TriggerGrid::NextStamp() {
    // On wrap-around, stamps left from old queries could match new ones and hide ids.
    if (++_stamp == 0) {
        std::fill(_stamps.begin(), _stamps.end(), 0);
        _stamp = 1;
    }
    return _stamp;
}

} // namespace engine
