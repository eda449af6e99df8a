/*
 * Keeps registered colliders in a table of slots and turns it into trigger moments and spatial
 * queries. A step reads the shapes, finds the trigger overlaps, compares them with the previous
 * step's pairs, advances the hinges, and only then raises the moments and frees the slots of
 * colliders that left. Pairs are keys made of two slot indices, so a slot has to stay reserved
 * while a pair still names it. Between steps, queries use grids built on demand plus lists of
 * colliders that moved since, and test candidates against their present shapes.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Queries pick candidates by their bounds at the last step grown by this much, then test the
// shape read now: a collider that moved farther since the last step is seen from the next step.
constexpr float kQueryMargin = 1.0f;
// Farther than this from the origin a shape is treated as broken input and left out.
constexpr float kWorldLimit = 1.0e6f;
// Also caps an infinite maxDistance, which passes the checks in Raycast: infinity times a zero
// direction component would be NaN and spoil the end point.
constexpr float kMaxRayDistance = 1.0e6f;

bool InsideWorld(const Aabb& b) {
    return b.isFinite() && b.min.x > -kWorldLimit && b.min.y > -kWorldLimit && b.min.z > -kWorldLimit &&
           b.max.x < kWorldLimit && b.max.y < kWorldLimit && b.max.z < kWorldLimit;
}
} // namespace

// Clears the back pointers, so colliders and hinges that outlive the world skip it in OnDisabled
// and OnDestroyed.
PhysicsWorld::~PhysicsWorld() {
    for (Slot& slot : _slots) {
        if (Collider* c = slot.ref.Get()) {
            c->_world = nullptr;
            c->_slot = -1;
        }
    }
    for (auto& ref : _hinges) {
        if (HingeJoint* h = ref.Get()) {
            h->_world = nullptr;
        }
    }
}

// ------------------------------------------------------------ registration

void PhysicsWorld::Register(Collider& collider) {
    // A collider switched off since the last step still owns its slot and pairs. Taking them back
    // means that going off and on between two steps raises neither exit nor enter while the
    // overlap lasts.
    if (collider._slot >= 0 && static_cast<std::size_t>(collider._slot) < _slots.size()) {
        Slot& slot = _slots[static_cast<std::size_t>(collider._slot)];
        if (slot.inUse && slot.ref == &collider) {
            // Switched back on before its overlaps were settled: as if it had never been off.
            slot.live = true;
            slot.collider = &collider;
            ReadShape(slot);
            NoteMoved(static_cast<std::uint32_t>(collider._slot));
            return;
        }
    }
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        // _queryEntries is indexed by slot as well, so both tables must grow together.
        _slots.emplace_back();
        _queryEntries.emplace_back();
    }
    Slot& slot = _slots[index];
    slot = Slot{};
    slot.ref = Ref<Collider>(collider);
    slot.collider = &collider;
    slot.inUse = true;
    slot.live = true;
    ReadShape(slot);
    collider._slot = static_cast<int>(index);
    NoteMoved(index);
}

void PhysicsWorld::Unregister(Collider& collider) {
    // Only marks the slot. The next step leaves it out of the overlap search, so its pairs come
    // out as exits, and frees it after those are raised.
    if (collider._slot >= 0 && static_cast<std::size_t>(collider._slot) < _slots.size()) {
        Slot& slot = _slots[static_cast<std::size_t>(collider._slot)];
        if (slot.ref == &collider) {
            slot.live = false;
        }
    }
}

void PhysicsWorld::Forget(Collider& collider) {
    if (collider._slot < 0 || static_cast<std::size_t>(collider._slot) >= _slots.size()) {
        return;
    }
    const auto index = static_cast<std::uint32_t>(collider._slot);
    Slot& slot = _slots[index];
    if (slot.ref != &collider) {
        return;
    }
    slot.live = false;
    if (_dispatching) {
        // Destroyed at once from inside a moment: the slot is settled, silently, at the next step.
        return;
    }
    // Settle now: after this the collider cannot be handed to anyone.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> settled;
    // Compacts in place and keeps the order, because ComparePairs and AreOverlapping need _pairs
    // sorted.
    auto kept = _pairs.begin();
    for (std::uint64_t key : _pairs) {
        if (OtherOf(key) == index || TriggerOf(key) == index) {
            settled.emplace_back(_slots[TriggerOf(key)].ref, _slots[OtherOf(key)].ref);
        } else {
            *kept++ = key;
        }
    }
    _pairs.erase(kept, _pairs.end());
    // The slot is given up before the exits are raised, which is why settled holds copies of the
    // refs. With the flag set, a collider destroyed by one of these moments waits for the next
    // step instead of settling inside this loop.
    ReleaseSlot(index);
    _dispatching = true;
    for (const auto& [trigger, other] : settled) {
        DispatchPair(trigger, other, Moment::Exit);
    }
    _dispatching = false;
}

void PhysicsWorld::Register(HingeJoint& hinge) {
    // A second entry for the same hinge would advance it twice per step.
    for (const auto& ref : _hinges) {
        if (ref == &hinge) {
            return;
        }
    }
    _hinges.emplace_back(hinge);
}

void PhysicsWorld::Unregister(HingeJoint& hinge) {
    auto it =
        std::find_if(_hinges.begin(), _hinges.end(), [&](const Ref<HingeJoint>& r) { return r == &hinge; });
    if (it != _hinges.end()) {
        // Leave a hole while dispatching; holes are compacted at the next step.
        it->Reset();
    }
}

void PhysicsWorld::ReleaseSlot(std::uint32_t index) {
    // Call this only when no key in _pairs names the index any more; otherwise the next collider
    // placed here would inherit those overlaps.
    Slot& slot = _slots[index];
    if (Collider* c = slot.ref.Get()) {
        if (c->_slot == static_cast<int>(index)) {
            c->_slot = -1;
        }
    }
    slot = Slot{};
    _queryEntries[index] = QueryEntry{};
    _freeSlots.push_back(index);
}

// ------------------------------------------------------------ the step

void PhysicsWorld::PhysicsStep(const Time& time) {
    // ReadShapes lists the leaving slots before any moment runs, and ReleaseRemoved comes last
    // because Dispatch still looks up their refs. A collider switched off by a moment is not on
    // that list, so it keeps its slot until the next step has dealt with its exits.
    ReadShapes();
    // The grids are remade by the first query that needs them, so steps without queries do not pay
    // for it.
    _queryGridStale = true;
    FindOverlaps();
    ComparePairs();
    AdvanceHinges(time.deltaTime);
    Dispatch();
    ReleaseRemoved();
}

void PhysicsWorld::ReadShape(Slot& slot) {
    // Takes a snapshot of shape, bounds, role and object, so the whole overlap search works on one
    // consistent state.
    Collider& c = *slot.collider;
    slot.shape = c.worldShape();
    slot.bounds = BoundsOf(slot.shape);
    slot.role = c.role();
    slot.object = &c.gameObject();
    slot.valid = InsideWorld(slot.bounds);
    // Warns once per stay in the slot: the flag is cleared on release, not when the shape becomes
    // valid again.
    if (!slot.valid && !slot.warnedInvalid) {
        slot.warnedInvalid = true;
        Log::Warning(LogTag::Physics,
                     "collider on '" + c.gameObject().name() +
                         "' has a non-finite or far-away shape; it is left out until it comes back");
    }
}

void PhysicsWorld::ReadShapes() {
    _removing.clear();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (!slot.inUse) {
            continue;
        }
        // The ref no longer resolves, so the raw slot.collider must not be used either. This check
        // has to come before ReadShape.
        if (slot.live && !slot.ref) {
            slot.live = false;
        }
        if (slot.live) {
            ReadShape(slot);
        } else {
            _removing.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

void PhysicsWorld::BuildQueryGrid() const {
    // Static colliders go into one grid, characters and triggers into the other. Bounds are stored
    // already grown by the margin (an extent from 2 to 3 goes in as 1 to 4), so a query looks up
    // its own bounds as they are. The moved lists can be emptied because the new grids hold all
    // live, valid slots.
    _queryGridStale = false;
    const auto limit = static_cast<std::uint32_t>(_slots.size());
    for (int g = 0; g < kQueryGridCount; ++g) {
        _queryGrids[g].Reset(limit);
        _moved[g].clear();
    }
    for (std::uint32_t i = 0; i < limit; ++i) {
        const Slot& slot = _slots[i];
        QueryEntry& entry = _queryEntries[i];
        entry.movedIn = -1;
        entry.grid = -1;
        if (slot.live && slot.valid) {
            // The collider's own role: a flag set after adding it counts before the next step.
            entry.grid = static_cast<std::int8_t>(QueryGridOf(slot.collider->role()));
            entry.bounds = slot.bounds.Expanded(kQueryMargin);
            _queryGrids[entry.grid].Insert(i, entry.bounds);
        }
    }
    for (TriggerGrid& grid : _queryGrids) {
        grid.Build();
    }
}

void PhysicsWorld::NoteMoved(std::uint32_t index) {
    // Keeps queries correct when a collider changes between two builds. If its grid entry does not
    // cover the new bounds, or its role now belongs to the other grid, the index goes on that
    // grid's moved list, which queries take in whole.
    const Slot& slot = _slots[index];
    QueryEntry& entry = _queryEntries[index];
    if (_queryGridStale || !slot.live || !slot.valid) {
        return; // the next query remakes the grids, or no query sees it now (a later read lists it)
    }
    const int g = QueryGridOf(slot.role);
    if (entry.movedIn == g ||
        (entry.grid == g && _queryGrids[g].Covers(entry.bounds, slot.bounds.Expanded(kQueryMargin)))) {
        return;
    }
    entry.movedIn = static_cast<std::int8_t>(g);
    _moved[g].push_back(index);
    // Every query walks the moved list: past a share of the colliders, the grids are remade instead.
    if (_moved[g].size() > 32 && _moved[g].size() * 8 > _slots.size()) {
        // With 400 slots, 50 entries are still tolerated (50 * 8 = 400) and the 51st gets here
        // (408).
        _queryGridStale = true;
    }
}

bool PhysicsWorld::Touches(std::uint32_t trigger, std::uint32_t other) const {
    const Slot& t = _slots[trigger];
    const Slot& o = _slots[other];
    // Cheapest tests first. Colliders on the same object never pair up, so a solid and a trigger
    // can share one without setting each other off.
    return t.object != o.object && t.bounds.Overlaps(o.bounds) && ShapesOverlap(t.shape, o.shape);
}

void PhysicsWorld::FindOverlaps() {
    // Fills _current with this step's keys in ascending order, as ComparePairs requires. Triggers
    // go in one list and the rest in the other, so two triggers are never tested together. A slot
    // that is off or invalid is in neither, which ends its pairs.
    _triggers.clear();
    _others.clear();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const Slot& slot = _slots[i];
        if (slot.live && slot.valid) {
            (slot.role == ColliderRole::Trigger ? _triggers : _others)
                .push_back(static_cast<std::uint32_t>(i));
        }
    }
    _current.clear();
    // With _current left empty, ComparePairs turns whatever pairs remain into exits.
    if (_triggers.empty()) {
        return;
    }
    if (_broadphase == Broadphase::BruteForce) {
        // Both lists are in slot order, so this nesting also yields sorted keys.
        for (std::uint32_t o : _others) {
            for (std::uint32_t t : _triggers) {
                if (Touches(t, o)) {
                    _current.push_back(Key(o, t));
                }
            }
        }
        return;
    }
    _grid.Reset(static_cast<std::uint32_t>(_slots.size()));
    for (std::uint32_t t : _triggers) {
        _grid.Insert(t, _slots[t].bounds);
    }
    _grid.Build();
    // Others are visited in slot order and each one's hits sorted: the keys come out sorted.
    for (std::uint32_t o : _others) {
        const std::size_t first = _current.size();
        _grid.Query(_slots[o].bounds, [&](std::uint32_t t) {
            if (Touches(t, o)) {
                _current.push_back(Key(o, t));
            }
        });
        if (_current.size() - first > 1) {
            std::sort(_current.begin() + static_cast<std::ptrdiff_t>(first), _current.end());
        }
    }
}

void PhysicsWorld::ComparePairs() {
    _enters.clear();
    _stays.clear();
    _exits.clear();
    // Walks both sorted lists in step. With old keys 3 and 5 and new keys 5 and 8, 3 becomes an
    // exit, 5 a stay and 8 an enter.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < _pairs.size() || j < _current.size()) {
        if (j == _current.size() || (i < _pairs.size() && _pairs[i] < _current[j])) {
            _exits.push_back(_pairs[i++]);
        } else if (i == _pairs.size() || _current[j] < _pairs[i]) {
            _enters.push_back(_current[j++]);
        } else {
            _stays.push_back(_current[j]);
            ++i;
            ++j;
        }
    }
    // From here on _pairs is this step's state, so AreOverlapping called from a moment already
    // gives the new answer.
    _pairs.swap(_current);
}

void PhysicsWorld::AdvanceHinges(float deltaSeconds) {
    _hinges.erase(std::remove_if(_hinges.begin(), _hinges.end(), [](const Ref<HingeJoint>& r) { return !r; }),
                  _hinges.end());
    // Hinges turn after the shapes were read, so a door's new pose reaches the overlap search at
    // the next step.
    for (const auto& ref : _hinges) {
        HingeJoint* hinge = ref.Get();
        if (hinge != nullptr && hinge->isActiveAndEnabled()) {
            hinge->Advance(deltaSeconds, *this);
        }
    }
}

void PhysicsWorld::Dispatch() {
    // While this is set, Forget leaves the slots of destroyed colliders in place, so the keys in
    // the three lists keep naming the right colliders.
    _dispatching = true;
    // Exits first: a character crossing from one zone into the next leaves before it enters.
    for (const std::vector<std::uint64_t>* list : {&_exits, &_enters, &_stays}) {
        const Moment moment =
            list == &_exits ? Moment::Exit : (list == &_enters ? Moment::Enter : Moment::Stay);
        for (std::uint64_t key : *list) {
            // Copies: moments may register colliders and grow the slot table.
            const Ref<Collider> trigger = _slots[TriggerOf(key)].ref;
            const Ref<Collider> other = _slots[OtherOf(key)].ref;
            DispatchPair(trigger, other, moment);
        }
    }
    // A copy, because a handler may enable another hinge and grow _hinges during the loop.
    const std::vector<Ref<HingeJoint>> hinges = _hinges;
    for (const auto& ref : hinges) {
        if (HingeJoint* hinge = ref.Get()) {
            hinge->RaiseAngleChanged();
        }
    }
    _dispatching = false;
}

void PhysicsWorld::DispatchPair(const Ref<Collider>& trigger, const Ref<Collider>& other, Moment moment) {
    // The trigger's object hears first. The second call resolves both refs again, so it notices
    // what the first one destroyed.
    DispatchSide(trigger, other, moment);
    DispatchSide(other, trigger, moment);
}

void PhysicsWorld::DispatchSide(const Ref<Collider>& self, const Ref<Collider>& other, Moment moment) {
    const Collider* first = self.Get();
    if (first == nullptr) {
        return;
    }
    // Fixed in advance, so components added by a moment are not called for this one. Components
    // may also go away, hence the second check against the present size.
    const std::size_t count = first->gameObject().components().size();
    for (std::size_t i = 0; i < count; ++i) {
        // Re-read everything per call: a moment may disable, add or destroy anything.
        const Collider* selfNow = self.Get();
        Collider* otherNow = other.Get();
        if (selfNow == nullptr || otherNow == nullptr) {
            return;
        }
        const GameObject& object = selfNow->gameObject();
        if (object.isDestroyRequested() || i >= object.components().size()) {
            return;
        }
        Component& component = *object.components()[i];
        // On an object that was switched off all components are skipped, so only the other side
        // hears the exit.
        if (!component.isActiveAndEnabled()) {
            continue;
        }
        switch (moment) {
        case Moment::Enter:
            ComponentDispatch::TriggerEnter(component, *otherNow);
            break;
        case Moment::Stay:
            ComponentDispatch::TriggerStay(component, *otherNow);
            break;
        case Moment::Exit:
            ComponentDispatch::TriggerExit(component, *otherNow);
            break;
        }
    }
}

void PhysicsWorld::ReleaseRemoved() {
    for (std::uint32_t index : _removing) {
        // A moment may have switched the collider on again. Register then made this same slot
        // live, and it must be kept.
        if (_slots[index].inUse && !_slots[index].live) {
            ReleaseSlot(index);
        }
    }
    _removing.clear();
}

// ------------------------------------------------------------ queries

template <class Visit>
void PhysicsWorld::ForEachCandidate(const Aabb& bounds, ColliderMask mask, Visit&& visit) const {
    // Selects by the bounds last read but by the role as it is now. Visitors still have to test
    // the present shape.
    auto consider = [&](const Slot& slot) {
        if (slot.live && slot.valid && slot.bounds.Expanded(kQueryMargin).Overlaps(bounds)) {
            Collider& c = *slot.collider;
            if (Includes(mask, c.role())) {
                visit(c);
            }
        }
    };
    if (_broadphase == Broadphase::BruteForce) {
        for (const Slot& slot : _slots) {
            consider(slot);
        }
        return;
    }
    // The grids may hold a slot released and reused since they were made, and a slot may be in a
    // grid and a moved list at once: the candidates are sorted, deduplicated and checked again.
    if (_queryGridStale) {
        BuildQueryGrid();
    }
    // The list is shared by all queries, so visit must not start another one: that would refill it
    // while it is being walked.
    _candidates.clear();
    // Characters and triggers share the second grid, so asking for one collects both, and consider
    // drops the unwanted role.
    const bool wanted[kQueryGridCount] = {Includes(mask, ColliderRole::Static),
                                          Includes(mask, ColliderRole::Character) ||
                                              Includes(mask, ColliderRole::Trigger)};
    for (int g = 0; g < kQueryGridCount; ++g) {
        if (wanted[g]) {
            _queryGrids[g].Query(bounds, [&](std::uint32_t id) { _candidates.push_back(id); });
            _candidates.insert(_candidates.end(), _moved[g].begin(), _moved[g].end());
        }
    }
    // Sorting also gives the visiting order of the brute-force branch, so the order of results
    // does not depend on the broadphase.
    std::sort(_candidates.begin(), _candidates.end());
    _candidates.erase(std::unique(_candidates.begin(), _candidates.end()), _candidates.end());
    for (std::uint32_t id : _candidates) {
        if (id < _slots.size()) {
            consider(_slots[id]);
        }
    }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius,
                                                   ColliderMask mask) const {
    std::vector<Collider*> found;
    // Written as !(radius >= 0) so that NaN is refused too. One non-finite coordinate makes the
    // whole sum non-finite, so a single test covers the centre.
    WARDEN_FAIL_IF(!(radius >= 0.0f) || !std::isfinite(radius) ||
                       !std::isfinite(centre.x + centre.y + centre.z),
                   Warning, Physics, "OverlapSphere ignored a bad centre or radius", found);
    const Shape sphere = Shape::Sphere(centre, radius);
    ForEachCandidate(BoundsOf(sphere), mask, [&](Collider& c) {
        if (ShapesOverlap(sphere, c.worldShape())) {
            found.push_back(&c);
        }
    });
    return found;
}

std::optional<RayHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, ColliderMask mask) const {
    const float length = glm::length(direction);
    WARDEN_FAIL_IF(!std::isfinite(length) || length < 1e-9f ||
                       !std::isfinite(origin.x + origin.y + origin.z) || std::isnan(maxDistance),
                   Warning, Physics, "Raycast ignored a bad origin, direction or distance", std::nullopt);
    if (maxDistance <= 0.0f) {
        return std::nullopt;
    }
    const float reach = std::min(maxDistance, kMaxRayDistance);
    // The direction may have any length: (0, 0, 4) becomes (0, 0, 1), which keeps hit distances in
    // world units.
    const glm::vec3 unit = direction / length;
    const glm::vec3 end = origin + unit * reach;
    const Aabb bounds{glm::min(origin, end), glm::max(origin, end)};
    std::optional<RayHit> best;
    // A ray along an axis has a box without thickness; growing it slightly keeps shapes that it
    // just grazes among the candidates.
    ForEachCandidate(bounds.Expanded(1e-3f), mask, [&](Collider& c) {
        ShapeRayHit hit;
        // Each hit shortens the ray for the shapes that follow. At equal distances the strict
        // comparison below keeps the one visited first, which is the lower slot.
        const float limit = best ? best->distance : reach;
        if (RaycastShape(c.worldShape(), origin, unit, limit, hit) &&
            (!best || hit.distance < best->distance)) {
            best = RayHit{origin + unit * hit.distance, hit.normal, hit.distance, &c};
        }
    });
    return best;
}

bool PhysicsWorld::AreOverlapping(const Collider& trigger, const Collider& other) const {
    // Answers from the pairs of the last step, not from present shapes. The order of the arguments
    // matters, because the key has a fixed place for each.
    if (trigger._slot < 0 || other._slot < 0) {
        return false;
    }
    const std::uint64_t key =
        Key(static_cast<std::uint32_t>(other._slot), static_cast<std::uint32_t>(trigger._slot));
    return std::binary_search(_pairs.begin(), _pairs.end(), key);
}

void PhysicsWorld::SetGridCellSize(float metres) {
    // Affects only the grid FindOverlaps uses; the query grids are not changed here.
    if (!_grid.SetCellSize(metres)) {
        Log::Warning(LogTag::Physics, "grid cell size must be a positive number of metres; kept " +
                                          std::to_string(_grid.cellSize()));
    }
}

std::size_t PhysicsWorld::colliderCount() const {
    // Colliders that are switched off but still hold a slot are not counted.
    return static_cast<std::size_t>(
        std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.inUse && s.live; }));
}

void PhysicsWorld::CollectObstacles(const Aabb& bounds, const GameObject* ignore,
                                    std::vector<Shape>& out) const {
    out.clear();
    ForEachCandidate(bounds, ColliderMask::Static, [&](Collider& c) {
        // Without this, a static collider on the mover's own object would block it.
        if (&c.gameObject() == ignore) {
            return;
        }
        Shape shape = c.worldShape();
        // Candidates were chosen with a margin around older bounds, so the present shape is
        // checked before it is copied out.
        if (BoundsOf(shape).Overlaps(bounds)) {
            out.push_back(shape);
        }
    });
}

void PhysicsWorld::Refresh(Collider& collider) {
    // Updates one slot between steps, so queries find a character that has just moved at its new
    // place. Pairs and moments wait for the next step.
    if (collider._slot >= 0 && static_cast<std::size_t>(collider._slot) < _slots.size()) {
        Slot& slot = _slots[static_cast<std::size_t>(collider._slot)];
        if (slot.live && slot.ref == &collider) {
            ReadShape(slot);
            NoteMoved(static_cast<std::uint32_t>(collider._slot));
        }
    }
}

} // namespace engine
