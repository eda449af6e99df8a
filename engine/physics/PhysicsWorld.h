#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/TriggerGrid.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class GameObject;
class HingeJoint;

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    // Valid for the rest of the frame (destruction is deferred); keep a Ref<Collider> for longer.
    Collider* collider = nullptr;
};

// Trigger overlaps, queries and joints (engine.System<PhysicsWorld>()). Colliders register
// themselves while enabled. Each physics step (every fixed 0.02 s tick):
//   1. reads every registered collider's shape from its transform;
//   2. finds the overlaps of triggers with static and character colliders (broadphase grid, then
//      exact shape tests); colliders on the same object never pair;
//   3. compares them with the previous step's overlaps;
//   4. advances the hinge joints;
//   5. only then raises the moments: all exits, then all enters, then all stays, each on the
//      trigger's object first and then on the other collider's object, on every component that is
//      active and enabled at the moment of the call; then the hinges' angle events.
// A collider switched off (disabled, or its object deactivated) touches nothing from then on; its
// overlaps end with an exit on both sides at the next step. A destroyed collider's overlaps end at
// its destruction (the end of the frame), while it can still be handed to the other side.
class PhysicsWorld : public EngineSystem {
public:
    SystemKind kind() const override { return SystemKind::Physics; }
    enum class Broadphase { Grid, BruteForce };

    PhysicsWorld() = default;
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(const Time& time) override;

    // --- queries, against registered colliders where they are now. Candidates are picked by their
    // bounds at the last step or refresh grown by 1 m (so a collider teleported farther by its
    // transform alone is found from the next step on): from a grid of those bounds, made by the
    // first query after a step, plus the colliders registered or refreshed since then beyond
    // their cells. They are visited in registration-slot order, so results do not depend on the
    // grid. The grid is picked by role, so a collider whose role changes (isTrigger, isCharacter)
    // is found under its new role from the next step or refresh.
    // Colliders whose shape overlaps the sphere. The pointers are valid for the rest of the frame.
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                         ColliderMask mask = ColliderMask::All) const;
    // Nearest hit along the ray within `maxDistance` metres (static colliders unless asked);
    // a ray starting inside a collider does not hit that collider.
    std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  ColliderMask mask = ColliderMask::Static) const;

    // --- the last step's trigger overlaps
    std::size_t overlapCount() const { return _pairs.size(); }
    bool AreOverlapping(const Collider& trigger, const Collider& other) const;
    // Calls visit(Collider&) for each collider that overlapped `trigger` at the last step and is
    // still registered.
    template <class Visit> void ForEachOverlap(const Collider& trigger, Visit&& visit) const {
        if (trigger._slot < 0) {
            return;
        }
        const auto t = static_cast<std::uint32_t>(trigger._slot);
        for (std::uint64_t key : _pairs) {
            if (TriggerOf(key) == t) {
                const Slot& other = _slots[OtherOf(key)];
                if (other.live && other.ref) {
                    visit(*other.ref.Get());
                }
            }
        }
    }

    // --- settings
    // Grid is the default; BruteForce tests every pair and walks every collider for the queries
    // (a reference for tests and benchmarks).
    void SetBroadphase(Broadphase broadphase) { _broadphase = broadphase; }
    // Edge of a broadphase cell in metres (default 4): about the size of a typical trigger.
    void SetGridCellSize(float metres);

    // Colliders currently registered and switched on.
    std::size_t colliderCount() const;

    // --- for the character controller
    // Shapes, read now, of the static colliders whose bounds meet `bounds`, except those on `ignore`.
    void CollectObstacles(const Aabb& bounds, const GameObject* ignore, std::vector<Shape>& out) const;
    // Reads a registered collider's shape again after its owner moved it.
    void Refresh(Collider& collider);

private:
    friend class Collider;
    friend class HingeJoint;

    struct Slot {
        Ref<Collider> ref;
        Collider* collider = nullptr; // used only while live: a live collider is alive
        const GameObject* object = nullptr;
        Shape shape;
        Aabb bounds;
        ColliderRole role = ColliderRole::Static;
        bool inUse = false;
        bool live = false;  // registered and switched on; false: its overlaps wait to be settled
        bool valid = false; // the shape was finite at the last read
        bool warnedInvalid = false;
    };
    // Query grids: static colliders, and the rest (characters and triggers), so that a character
    // controller's obstacle query does not walk the crowd around it.
    static constexpr int kQueryGridCount = 2;
    static int QueryGridOf(ColliderRole role) { return role == ColliderRole::Static ? 0 : 1; }
    // A slot's place in the query grids (parallel to _slots): the grid it went in with these bounds
    // when the grids were made (-1: none), and the grid whose moved list holds it (-1: none).
    struct QueryEntry {
        std::int8_t grid = -1;
        std::int8_t movedIn = -1;
        Aabb bounds;
    };
    enum class Moment { Enter, Stay, Exit };

    static std::uint64_t Key(std::uint32_t other, std::uint32_t trigger) {
        return (static_cast<std::uint64_t>(other) << 32) | trigger;
    }
    static std::uint32_t OtherOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
    static std::uint32_t TriggerOf(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Forget(Collider& collider);
    void Register(HingeJoint& hinge);
    void Unregister(HingeJoint& hinge);

    void ReadShape(Slot& slot);
    void ReadShapes();
    void BuildQueryGrid() const;
    // After a shape was read outside the step: lists the slot for the queries when it left its
    // cells in the query grid.
    void NoteMoved(std::uint32_t slot);
    void FindOverlaps();
    bool Touches(std::uint32_t trigger, std::uint32_t other) const;
    void ComparePairs();
    void AdvanceHinges(float deltaSeconds);
    void Dispatch();
    void DispatchPair(const Ref<Collider>& trigger, const Ref<Collider>& other, Moment moment);
    static void DispatchSide(const Ref<Collider>& self, const Ref<Collider>& other, Moment moment);
    void ReleaseSlot(std::uint32_t slot);
    void ReleaseRemoved();
    template <class Visit> void ForEachCandidate(const Aabb& bounds, ColliderMask mask, Visit&& visit) const;

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint64_t> _pairs; // overlaps of the last step, sorted
    std::vector<std::uint64_t> _current;
    std::vector<std::uint64_t> _enters;
    std::vector<std::uint64_t> _stays;
    std::vector<std::uint64_t> _exits;
    std::vector<std::uint32_t> _removing;
    std::vector<std::uint32_t> _triggers;
    std::vector<std::uint32_t> _others;
    std::vector<Ref<HingeJoint>> _hinges;
    TriggerGrid _grid;
    mutable TriggerGrid _queryGrids[kQueryGridCount];
    mutable std::vector<QueryEntry> _queryEntries;
    mutable std::vector<std::uint32_t> _moved[kQueryGridCount];
    mutable bool _queryGridStale = true;
    mutable std::vector<std::uint32_t> _candidates;
    Broadphase _broadphase = Broadphase::Grid;
    bool _dispatching = false;
};

} // namespace engine
