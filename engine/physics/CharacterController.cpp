#include "engine/physics/CharacterController.h"

#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// Contacts closer than this count as touching (for the flags) but are not pushed out, so a
// character resting on the ground keeps reporting it without jitter.
constexpr float kTouch = 1e-4f;
constexpr int kResolveIterations = 4;
constexpr int kMaxSubsteps = 256;

float HorizontalLength(const glm::vec3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}
bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

Shape CharacterController::ComputeWorldShape() const {
    const float r = std::max(radius, 0.0f);
    const float halfSegment = std::max(0.0f, 0.5f * std::max(height, 0.0f) - r);
    const glm::vec3 mid = transform().position() + transform().rotation() * centre;
    return Shape::Capsule(mid - kUp * halfSegment, mid + kUp * halfSegment, r);
}

std::string CharacterController::DescribeBadSize() const {
    if (radius < 0 || height < 0 || skinWidth < 0 || stepOffset < 0) {
        return "CharacterController has a negative radius, height, skin width or step offset, used as zero";
    }
    return "";
}

MoveContacts CharacterController::Move(const glm::vec3& offset) {
    if (!isActiveAndEnabled()) {
        return {};
    }
    WARDEN_FAIL_IF(!IsFinite(offset), Warning, Physics,
                   "CharacterController on '" + gameObject().name() + "' ignored a non-finite move",
                   _flags = {});
    PhysicsWorld& world = engine().System<PhysicsWorld>();
    const glm::vec3 start = transform().position();

    const float r = std::max(radius, 0.0f);
    const float skin = std::max(skinWidth, 0.0f);
    const float step = std::max(stepOffset, 0.0f);
    const float halfSegment = std::max(0.0f, 0.5f * std::max(height, 0.0f) - r);
    const glm::vec3 mid = transform().rotation() * centre;
    _coreBottom = mid - kUp * halfSegment;
    _coreTop = mid + kUp * halfSegment;
    _clearRadius = r + skin;
    _walkableCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f)));

    const Aabb here{start + glm::min(_coreBottom, _coreTop), start + glm::max(_coreBottom, _coreTop)};
    const Aabb there{here.min + offset, here.max + offset};
    // Room for being lifted up a slope or a step, and for following the ground down.
    const float slopeRise = HorizontalLength(offset) * std::tan(std::acos(_walkableCos));
    const float reach = _clearRadius + step + HorizontalLength(offset) + slopeRise + 0.05f;
    world.CollectObstacles(here.Union(there).Expanded(reach), &gameObject(), _obstacles);

    _canStep = _grounded && step > 0.0f;
    _stepHeight = step;

    const glm::vec3 vertical = kUp * offset.y;
    const glm::vec3 horizontal = offset - vertical;
    Probe result{start, {}};
    if (HorizontalLength(horizontal) > 0.0f) {
        result = Slide(start, horizontal);
    }
    Probe fall = Slide(result.position, vertical);
    // Walking down a slope or off a low step leaves the ground for a moment: while grounded and not
    // moving up, follow the ground down by as much as a walkable slope or a step could drop.
    if (_grounded && offset.y <= 0.0f && !fall.flags.below) {
        const float drop = step + slopeRise + skin;
        const Probe snapped = Slide(fall.position, -kUp * drop);
        if (snapped.flags.below) {
            fall.position = snapped.position;
            fall.flags.below = true;
        }
    }
    _flags.sides = result.flags.sides || fall.flags.sides;
    _flags.above = result.flags.above || fall.flags.above;
    _flags.below = result.flags.below || fall.flags.below;
    _grounded = fall.flags.below; // where it ends, not where it passed
    transform().SetPosition(fall.position);
    world.Refresh(*this);
    return _flags;
}

CharacterController::Probe CharacterController::Slide(const glm::vec3& from, const glm::vec3& motion) const {
    Probe probe{from, {}};
    const float length = glm::length(motion);
    // Substeps no longer than half the radius: the core never crosses a surface unseen.
    const float maxStep = std::max(0.5f * std::max(radius, 0.0f), 0.01f);
    const int steps = std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, kMaxSubsteps);
    const glm::vec3 delta = motion / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        probe.position += delta;
        Resolve(probe);
    }
    return probe;
}

bool CharacterController::IsStepEdge(const glm::vec3& coreBottom, const Contact& contact,
                                     const Shape& shape) const {
    // Low on the capsule, no higher than a step above the ground it stands on, and on the edge of
    // a face one can stand on: the rounded bottom meets a ledge, which is climbed, not a wall.
    const float ground = coreBottom.y - _clearRadius;
    return _canStep && contact.point.y < coreBottom.y - 1e-4f &&
           contact.point.y - ground <= _stepHeight + 1e-4f &&
           IsOnFaceFacingUp(shape, contact.point, _walkableCos);
}

void CharacterController::Resolve(Probe& probe) const {
    for (int iteration = 0; iteration < kResolveIterations; ++iteration) {
        bool pushed = false;
        for (const Shape& shape : _obstacles) {
            const glm::vec3 coreBottom = probe.position + _coreBottom;
            Contact contact;
            if (!CapsuleContact(coreBottom, probe.position + _coreTop, _clearRadius + kTouch, shape,
                                contact)) {
                continue;
            }
            const glm::vec3& n = contact.normal;
            const float depth = contact.depth - kTouch;
            glm::vec3 push(0.0f);
            if (n.y >= _walkableCos && n.y > 1e-3f) {
                // Ground: lift straight up, so slopes neither slow the walk nor slide the character down.
                probe.flags.below = true;
                push = kUp * (depth / n.y);
            } else if (n.y > 1e-3f && IsStepEdge(coreBottom, contact, shape)) {
                // A ledge: lift until the rounded bottom clears its edge.
                probe.flags.below = true;
                const glm::vec2 across(coreBottom.x - contact.point.x, coreBottom.z - contact.point.z);
                const float reachSq = _clearRadius * _clearRadius - glm::dot(across, across);
                if (reachSq > 0.0f) {
                    push = kUp * std::max(0.0f, std::sqrt(reachSq) - (coreBottom.y - contact.point.y));
                }
            } else if (n.y <= -0.7f) {
                probe.flags.above = true;
                push = n * depth;
            } else {
                // Walls and steep slopes: push out horizontally, so they cannot be climbed.
                probe.flags.sides = true;
                const float flat = HorizontalLength(n);
                push = flat > 1e-3f ? glm::vec3(n.x, 0.0f, n.z) * (depth / (flat * flat)) : n * depth;
            }
            if (depth > 0.0f && glm::dot(push, push) > 1e-14f) {
                probe.position += push;
                pushed = true;
            }
        }
        if (!pushed) {
            break;
        }
    }
}

} // namespace engine
