/*
 * Implements navmesh building, mesh queries and the agent crowd by passing integer handles and
 * flat arrays across a C interface. BuildNavMeshData packs its input into arrays and wraps the
 * returned handle in a WebNavMeshData, from which NavCrowd::Create makes a WebCrowd; each wrapper
 * frees its handle when destroyed. Crowd calls that can change an agent's state write it into a
 * shared float buffer, and Decode turns that into the structs which State hands out.
 */
#include "engine/nav/detail/NavBackend.h"

#include <cmath>
#include <string>
#include <vector>

// The browser build's navigation backend, C++ side: every Recast/Detour call goes to NavBridge.js,
// which drives the WebAssembly build of the same library. The crowd's agent states come back for
// all agents at once after each step (one call per frame), so reading them costs no call.

extern "C" {
int warden_nav_available();
int warden_nav_build(const float* vertices, int vertexCount, const int* triangles, int triangleCount,
                     const float* boxes, int boxCount, const int* ints, const float* floats, float* out,
                     char* error, int errorSize);
void warden_nav_free(int mesh);
unsigned warden_nav_nearest(int mesh, const float* point, float maxDistance, float* out);
int warden_nav_path(int mesh, unsigned startRef, const float* start, unsigned endRef, const float* end,
                    float* corners, int maxCorners, int* partial);
int warden_crowd_create(int mesh, int maxAgents, float maxAgentRadius);
void warden_crowd_free(int crowd);
int warden_crowd_add(int crowd, const float* position, const float* params, float* states);
void warden_crowd_remove(int crowd, int index, float* states);
int warden_crowd_request(int crowd, int index, unsigned ref, const float* position, float* states);
void warden_crowd_reset(int crowd, int index, float* states);
void warden_crowd_set_params(int crowd, int index, const float* params);
void warden_crowd_teleport(int crowd, int index, unsigned ref, const float* position, float* states);
void warden_crowd_update(int crowd, float dt, float* states);
float warden_crowd_remaining(int crowd, int index);
}

namespace engine {
namespace {

constexpr int kMaxPathCorners = 256;
// Floats per agent in the state buffer (NavBridge.js writes the same layout).
constexpr int kStateFloats = 16;

// Owns the mesh handle. Copying is disabled because two owners would free the same handle twice.
class WebNavMeshData final : public NavMeshData {
public:
    explicit WebNavMeshData(int id) : id(id) {}
    ~WebNavMeshData() override { warden_nav_free(id); }
    WebNavMeshData(const WebNavMeshData&) = delete;
    WebNavMeshData& operator=(const WebNavMeshData&) = delete;

    bool Nearest(const glm::vec3& point, float maxDistance, NavPolyRef& ref,
                 glm::vec3& nearest) const override {
        float out[3];
        // The address of x stands for three consecutive floats, as glm lays out a vec3. A result
        // of 0 means no polygon, and then out is not read.
        const NavPolyRef found = warden_nav_nearest(id, &point.x, maxDistance, out);
        if (found == 0) {
            return false;
        }
        ref = found;
        nearest = {out[0], out[1], out[2]};
        return true;
    }

    NavPath Path(NavPolyRef startRef, const glm::vec3& start, NavPolyRef endRef,
                 const glm::vec3& end) const override {
        NavPath path;
        std::vector<float> corners(kMaxPathCorners * 3);
        int partial = 0;
        const int count = warden_nav_path(id, startRef, &start.x, endRef, &end.x, corners.data(),
                                          kMaxPathCorners, &partial);
        // Zero or a negative count means no path; the caller gets the path as constructed, without
        // corners.
        if (count <= 0) {
            return path;
        }
        path.corners.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
        }
        path.status = partial != 0 ? NavPathStatus::Partial : NavPathStatus::Complete;
        return path;
    }

    const int id;
};

// The state buffer holds only floats, so enum values arrive as small numbers; a code other than 1
// or 2 reads as Invalid.
NavAgentMotion Motion(float value) {
    switch (static_cast<int>(value)) {
    case 1:
        return NavAgentMotion::Walking;
    case 2:
        return NavAgentMotion::OffMesh;
    default:
        return NavAgentMotion::Invalid;
    }
}

// Checks the range before the cast, so an unexpected number such as -1 becomes None instead of an
// enum value without a name. Velocity is taken as the highest state.
NavTargetState Target(float value) {
    const int state = static_cast<int>(value);
    return state >= 0 && state <= static_cast<int>(NavTargetState::Velocity)
               ? static_cast<NavTargetState>(state)
               : NavTargetState::None;
}

// The position of each value is an agreement with the receiving side, so reordering or inserting
// one here needs the same change there.
void Pack(const NavAgentParams& p, float out[9]) {
    out[0] = p.radius;
    out[1] = p.height;
    out[2] = p.maxAcceleration;
    out[3] = p.maxSpeed;
    out[4] = p.collisionQueryRange;
    out[5] = p.pathOptimizationRange;
    out[6] = p.separationWeight;
    out[7] = p.avoidOthers ? 1.0f : 0.0f;
    out[8] = static_cast<float>(p.avoidanceType);
}

class WebCrowd final : public NavCrowd {
public:
    // Both vectors get their full size here and are never resized, so references returned by State
    // last as long as the crowd. For 20 agents the buffer holds 320 floats.
    WebCrowd(int id, int maxAgents)
        : _id(id), _buffer(static_cast<std::size_t>(maxAgents) * kStateFloats, 0.0f),
          _states(static_cast<std::size_t>(maxAgents)) {}
    ~WebCrowd() override { warden_crowd_free(_id); }
    WebCrowd(const WebCrowd&) = delete;
    WebCrowd& operator=(const WebCrowd&) = delete;

    int Add(const glm::vec3& position, const NavAgentParams& params) override {
        float packed[9];
        Pack(params, packed);
        const int index = warden_crowd_add(_id, &position.x, packed, _buffer.data());
        // A negative index reports that no agent was added; decoding it would read before the
        // start of the buffer.
        if (index >= 0) {
            Decode(index);
        }
        return index;
    }

    void Remove(int index) override {
        warden_crowd_remove(_id, index, _buffer.data());
        // A removed agent comes back as inactive, and Decode then resets its struct to defaults.
        Decode(index);
    }

    bool RequestTarget(int index, NavPolyRef ref, const glm::vec3& position) override {
        const bool ok = warden_crowd_request(_id, index, ref, &position.x, _buffer.data()) != 0;
        // Decodes even when the request was refused, so the struct matches whatever the call left
        // in the buffer.
        Decode(index);
        return ok;
    }

    void ResetTarget(int index) override {
        warden_crowd_reset(_id, index, _buffer.data());
        Decode(index);
    }

    // Takes no state buffer, so there is nothing to decode; the cached state stays as it was.
    void SetParams(int index, const NavAgentParams& params) override {
        float packed[9];
        Pack(params, packed);
        warden_crowd_set_params(_id, index, packed);
    }

    void Teleport(int index, NavPolyRef ref, const glm::vec3& position) override {
        warden_crowd_teleport(_id, index, ref, &position.x, _buffer.data());
        Decode(index);
    }

    // Decodes each slot up to maxAgents, used or not, which also clears the agents that have
    // become inactive.
    void Update(float dt) override {
        warden_crowd_update(_id, dt, _buffer.data());
        for (int i = 0; i < static_cast<int>(_states.size()); ++i) {
            Decode(i);
        }
    }

    // Costs only an array read. The index is not checked and must lie between 0 and maxAgents - 1.
    const NavAgentState& State(int index) const override { return _states[static_cast<std::size_t>(index)]; }

    // A negative answer means that no remaining distance is available. The straight line to the
    // corridor target replaces it: from (0, 0, 0) to (3, 0, 4) that gives 5.
    float RemainingDistance(int index) const override {
        const float remaining = warden_crowd_remaining(_id, index);
        if (remaining >= 0.0f) {
            return remaining;
        }
        const NavAgentState& s = State(index);
        return glm::distance(s.position, s.corridorTarget);
    }

private:
    void Decode(int index) {
        // Each agent owns a block of 16 floats, so index 2 starts at float 32. Floats 13 to 15 are
        // not read.
        const float* f = &_buffer[static_cast<std::size_t>(index) * kStateFloats];
        NavAgentState& s = _states[static_cast<std::size_t>(index)];
        s.active = f[0] != 0.0f;
        if (!s.active) {
            // A full reset, so that a reused slot does not show the previous agent's position or
            // target.
            s = NavAgentState{};
            return;
        }
        s.motion = Motion(f[1]);
        s.target = Target(f[2]);
        s.partial = f[3] != 0.0f;
        s.position = {f[4], f[5], f[6]};
        // Only the horizontal velocity is transferred; the vertical part is always zero.
        s.velocity = {f[7], 0.0f, f[8]};
        s.cornerDistance = f[9];
        s.corridorTarget = {f[10], f[11], f[12]};
    }

    const int _id;
    std::vector<float> _buffer;
    std::vector<NavAgentState> _states;
};

} // namespace

// Returns null with a reason in error when the module is absent or the build fails. The order of
// the entries in ints and floats is part of the interface and must match what the other side
// reads.
std::unique_ptr<NavMeshData> BuildNavMeshData(const NavBuildInput& input, const NavMeshDef& def,
                                              std::string& error) {
    if (warden_nav_available() == 0) {
        error = "the navigation module (recast-navigation) did not load";
        return nullptr;
    }
    // The voxel sizes exactly as engine/nav/detour computes them.
    const int ints[11] = {
        static_cast<int>(std::ceil(def.agentHeight / def.cellHeight)),
        static_cast<int>(std::floor(def.agentMaxClimb / def.cellHeight)),
        static_cast<int>(std::ceil(def.agentRadius / def.cellSize)),
        static_cast<int>(def.regionMinSize * def.regionMinSize),
        static_cast<int>(def.regionMergeSize * def.regionMergeSize),
        static_cast<int>(def.edgeMaxLength / def.cellSize),
        def.vertsPerPoly,
        static_cast<int>(def.partition),
        def.maxSearchNodes,
        input.gridWidth,
        input.gridHeight,
    };
    const float floats[15] = {
        def.agentMaxSlopeDegrees,
        def.cellSize,
        def.cellHeight,
        def.edgeMaxError,
        def.detailSampleDistance < 0.9f ? 0.0f : def.cellSize * def.detailSampleDistance,
        def.cellHeight * def.detailSampleMaxError,
        def.agentHeight,
        def.agentRadius,
        def.agentMaxClimb,
        input.boundsMin.x,
        input.boundsMin.y,
        input.boundsMin.z,
        input.boundsMax.x,
        input.boundsMax.y,
        input.boundsMax.z,
    };
    std::vector<float> boxes;
    boxes.reserve(input.obstacles.size() * 6);
    for (const NavBox& box : input.obstacles) {
        // Six floats per box, minimum corner first; the call receives the number of boxes, not of
        // floats.
        boxes.insert(boxes.end(), {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z});
    }
    float out[7] = {};
    // Zero-filled, so it is a valid empty string even if the failed call writes no text.
    char reason[256] = {};
    const int id = warden_nav_build(
        input.vertices.data(), input.vertexCount, input.triangles.data(), input.triangleCount, boxes.data(),
        static_cast<int>(input.obstacles.size()), ints, floats, out, reason, static_cast<int>(sizeof reason));
    if (id == 0) {
        error = reason;
        return nullptr;
    }
    auto data = std::make_unique<WebNavMeshData>(id);
    // The results come back as floats: the polygon count first, then the minimum and maximum
    // corners of the bounds.
    data->polygonCount = static_cast<int>(out[0]);
    data->boundsMin = {out[1], out[2], out[3]};
    data->boundsMax = {out[4], out[5], out[6]};
    return data;
}

// The cast is unchecked, so the mesh must come from this backend's BuildNavMeshData. A handle of 0
// means that the crowd could not be created and gives null.
std::unique_ptr<NavCrowd> NavCrowd::Create(const NavMeshData& mesh, int maxAgents, float maxAgentRadius) {
    const int id =
        warden_crowd_create(static_cast<const WebNavMeshData&>(mesh).id, maxAgents, maxAgentRadius);
    if (id == 0) {
        return nullptr;
    }
    return std::make_unique<WebCrowd>(id, maxAgents);
}

} // namespace engine
